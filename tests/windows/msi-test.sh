#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Installs the Windows installer silently under wine, in a fresh wine prefix, as an
# administrator would, and expects the program in Program Files, a shortcut in the Start menu
# and an entry among the installed apps with its version and publisher; starts the program
# through the shortcut and makes both presses; uninstalls it silently and expects nothing of it
# left: no file, shortcut or registry key. Then the next version, built from a later commit or
# else made from the same zip and source as the next version's installer would differ (its
# version and codes, and a file of its own): it installs over this one, leaving its files, one
# entry among the installed apps and one shortcut; this one is then refused, saying why; and
# uninstalling the next leaves nothing. Before all of it, the installer refuses Windows 7 and
# 8.1, and the rest runs on Windows 10. Run it on an X server with a window manager whose home
# is private (tools/harness/with-x).
# usage: msi-test.sh MSI WXS BUILD-FACTS ZIP [NEXT-MSI]   (WXS: the installer's source; ZIP:
# its files; NEXT-MSI: the next version's installer, built from a later commit, which otherwise
# is made from this one's files)
set -euo pipefail
usage="usage: msi-test.sh MSI WXS BUILD-FACTS ZIP [NEXT-MSI]"
msi=$(realpath "${1:?$usage}")
wxs=$(realpath "${2:?$usage}")
product="{$(sed -n 's/.*<Product Id="\([^"]*\)".*/\1/p' "$wxs")}"
facts=$(realpath "${3:?$usage}")
. "$facts"
zip=$(realpath "${4:?$usage}")
next_msi=${5:+$(realpath "$5")}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
. "$here/session.sh"
end_at_failure msi-test
trap end_all EXIT
say_failures msi-test
export WINEPREFIX=$work/installed-prefix WINEDEBUG=-all
unset WINEPATH

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Quarnix 7"
# The Start menu's programs folder: all users' on Windows; wine takes the user's for it.
start_menu() {
    find "$drive/ProgramData" "$drive/users" -path "*/Start Menu/Programs/$QUARNIX_NAME.lnk" 2>/dev/null
}
apps="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
uninstall="$apps\\$product"
ours="HKLM\\Software\\$QUARNIX_VENDOR"
value() {
    wine reg query "$uninstall" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}
# Every entry of ours among the installed apps, with its version.
entries() {
    wine reg query "$apps" /s 2>/dev/null |
        tr -d '\r' | awk -v name="$QUARNIX_NAME" '
            /^HKEY/ { key = $0 } $1 == "DisplayName" { sub(/^ *[^ ]+ +[^ ]+ +/, ""); shown[key] = $0 }
            $1 == "DisplayVersion" { version[key] = $3 }
            END { for (key in shown) if (shown[key] == name) print version[key] }' | sort
}
# expect_nothing_left WHEN PRODUCT-CODE: after uninstalling, or a refused install, no file,
# shortcut, entry among the installed apps or key of ours.
expect_nothing_left() {
    local left=()
    [ ! -e "$folder" ] || left+=("$(cd "$folder" && find . | head -n5 | tr '\n' ' ')in Program Files")
    [ -z "$(start_menu)" ] || left+=("the shortcut")
    ! wine reg query "$apps\\$2" >/dev/null 2>&1 || left+=("the entry $2 among the installed apps")
    [ -z "$(entries)" ] || left+=("entries among the installed apps: $(entries | tr '\n' ' ')")
    ! wine reg query "$ours" >/dev/null 2>&1 || left+=("$ours")
    [ ${#left[@]} -eq 0 ] || fail "left after $1: ${left[*]}"
}

# What Windows Installer does from the package's tables where wine does not show it: the
# program's folder removed on uninstalling even where wine would remove it anyway, and no two
# components with one code, which Windows would take for one and install or remove together.
# table NAME [MSI]: the rows of a table of the installer, or of another.
table() { msiinfo export "${2:-$msi}" "$1" | tail -n +4 | tr -d '\r'; }
table RemoveFile | awk -F'\t' '$3 == "" && $4 == "INSTALLDIR" && $5 == 2 { found = 1 } END { exit !found }' ||
    fail "nothing in the installer removes the program's folder on uninstalling (RemoveFile: $(table RemoveFile | tr '\t\n' ' |'))"
shared=$(table Component | cut -f2 | sort | uniq -d | tr '\n' ' ')
[ -z "$shared" ] || fail "components share the codes $shared"

# Windows older than 10 refused, saying why; wine is Windows 7 unless told otherwise. The
# refusal is the launch condition on the build the registry names (WINDOWSBUILDNUMBER).
table LaunchCondition | grep -qxF "Installed OR WINDOWSBUILDNUMBER >= 10240	$QUARNIX_NAME needs Windows 10 or later." ||
    fail "no refusal of Windows older than 10 with its message (LaunchCondition: $(table LaunchCondition | tr '\t\n' ' |'))"
for windows in win7 win81; do
    wine winecfg -v "$windows"
    status=0
    wine msiexec /i "$(winepath -w "$msi")" /qn "/l*v" "$(winepath -w "$work/$windows.log")" || status=$?
    wineserver -w
    [ "$status" -ne 0 ] || fail "installed on $windows (status $status)"
    expect_nothing_left "the refusal on $windows" "$product"
    build=$(wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber | tr -d '\r' | awk '$1 == "CurrentBuildNumber" { print $3 }')
    grep -q "WINDOWSBUILDNUMBER = $build\b" "$work/$windows.log" ||
        fail "refused on $windows, but not for its build $build: $(grep -m3 'WINDOWSBUILDNUMBER\|LaunchConditions' "$work/$windows.log")"
done
wine winecfg -v win10

wine msiexec /i "$(winepath -w "$msi")" /qn
wineserver -w
[ -f "$folder/quarnix7.exe" ] || fail "not installed in Program Files"
shortcut=$(start_menu)
[ -n "$shortcut" ] || fail "no shortcut in the Start menu"
[ "$(value DisplayName)" = "$QUARNIX_NAME" ] || fail "installed apps name it '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$QUARNIX_VERSION" ] ||
    fail "installed apps give version '$(value DisplayVersion)'"
[ "$(value Publisher)" = "$QUARNIX_VENDOR" ] || fail "installed apps give publisher '$(value Publisher)'"
# Where the files are, as Windows names it: drive C is the prefix's drive_c. Spelt out rather
# than asked of winepath, so that the check rests on no second wine program.
where="C:${folder#"$drive"}/"
where=${where//\//\\}
[ "$(value InstallLocation)" = "$where" ] ||
    fail "installed apps give the location '$(value InstallLocation)', not '$where'"
size=$(find "$folder" -type f -printf '%s\n' | awk '{ total += $1 } END { printf "%d", (total + 1023) / 1024 }')
[ "$(value Size)" = "$size" ] || fail "installed apps give the size '$(value Size)', not $size KiB"
# The icon the installed apps show for the product, which Windows Installer keeps itself.
shown_icon=$(wine reg query 'HKCR\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    awk '$1 == "ProductIcon" { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }') || true
[ -n "$shown_icon" ] && cmp -s "$(winepath -u "$shown_icon")" "$here/../../data/icons/$QUARNIX_APP_ID.ico" ||
    fail "installed apps show the icon '$shown_icon', not the program's"

# The shortcut's target and icon, as the Start menu takes them from it.
target=$(strings "$shortcut" | grep -m1 -i '^[a-z]:\\.*\.exe$' | tr -d '\r') ||
    fail "the shortcut names no program"
[ "$(realpath "$(winepath -u "$target")")" = "$(realpath "$folder/quarnix7.exe")" ] ||
    fail "the shortcut starts $target"
icon=$(strings -el "$shortcut" | grep -m1 -io '[a-z]:\\.*\.ico$') ||
    fail "the shortcut has no icon"
cmp -s "$(winepath -u "$icon")" "$here/../../data/icons/$QUARNIX_APP_ID.ico" ||
    fail "the shortcut's icon $icon is not the program's"
session from-shortcut "$folder" wine "$target"

wine msiexec /x "$(winepath -w "$msi")" /qn
wineserver -w
expect_nothing_left "uninstalling $QUARNIX_VERSION" "$product"
echo "msi-test: $(basename "$msi") installed silently: Program Files, Start menu, installed apps" \
    "($QUARNIX_VERSION, $QUARNIX_VENDOR); both presses from the shortcut; uninstalled, nothing left"

mkdir "$work/next"
if [ -n "$next_msi" ]; then
    cp "$next_msi" "$work/next/next.msi"
else
    # The next version: its version and the codes that are each version's own, from the same
    # function the build takes them from, and a file of its own beside the program.
    next=${QUARNIX_VERSION%.*}.$((${QUARNIX_VERSION##*.} + 1))
    cat >"$work/next/codes.cmake" <<'CODES'
include(${SOURCE}/cmake/MsiCodes.cmake)
quarnix_msi_codes(${APP_ID} ${VERSION})
foreach(kind PRODUCT SHORTCUT FOLDER)
    message(NOTICE "${QUARNIX_MSI_${kind}_CODE}")
endforeach()
CODES
    codes() {
        cmake -DVERSION="$1" -DAPP_ID="$QUARNIX_APP_ID" -DSOURCE="$here/../.." -P "$work/next/codes.cmake" 2>&1 >/dev/null |
            grep -xE '[0-9A-F-]{36}'
    }
    [ "$(codes "$QUARNIX_VERSION" | wc -l)" -eq 3 ] || fail "cmake/MsiCodes.cmake gives no three codes for $QUARNIX_VERSION"
    paste <(codes "$QUARNIX_VERSION") <(codes "$next") |
        awk '{ printf "s/%s/%s/g\n", $1, $2 }' >"$work/next/codes.sed"
    sed -f "$work/next/codes.sed" -e "s/Version=\"$QUARNIX_VERSION\"/Version=\"$next\"/" \
        -e "s/ $QUARNIX_VERSION\"/ $next\"/" "$wxs" >"$work/next/quarnix7.wxs"
    sed "s/^QUARNIX_VERSION=.*/QUARNIX_VERSION='$next'/" "$facts" >"$work/next/build-facts.env"
    (cd "$work/next" && python3 -m zipfile -e "$zip" files && top=$(ls files) &&
        echo "$next" >"files/$top/next-version.txt" && cd files && python3 -m zipfile -c ../next.zip "$top")
    "$here/../../tools/windows/build-msi" "$work/next/next.zip" "$work/next/quarnix7.wxs" \
        "$work/next/build-facts.env" "$work/next/next.msi" >/dev/null
fi
# The next version's own version and product code, and its files, as its installer holds them.
property() { table Property "$work/next/next.msi" | awk -v name="$1" '$1 == name { print $2 }'; }
next=$(property ProductVersion)
next_product=$(property ProductCode)
[ "$next_product" != "$product" ] || fail "the next version has this one's product code $product"
(mkdir "$work/next/files-held" && cd "$work/next/files-held" && msiextract ../next.msi >/dev/null)
next_files=$(find "$work/next/files-held" -name quarnix7.exe -printf '%h\n')

wine msiexec /i "$(winepath -w "$msi")" /qn
wineserver -w
wine msiexec /i "$(winepath -w "$work/next/next.msi")" /qn
wineserver -w
[ "$(entries | tr '\n' ' ')" = "$next " ] ||
    fail "after installing $next over $QUARNIX_VERSION, the installed apps list: $(entries | tr '\n' ' ')"
differ=$(diff -rq "$next_files" "$folder" 2>&1) || fail "Program Files does not hold $next's files: $differ"
[ "$(start_menu | wc -l)" -eq 1 ] || fail "after the upgrade the Start menu holds: $(start_menu)"

# This version over the next: refused by the launch condition that finds the later version,
# whose message says why (wine, installing silently, logs the condition but not its message).
status=0
wine msiexec /i "$(winepath -w "$msi")" /qn "/l*v" "$(winepath -w "$work/downgrade.log")" || status=$?
wineserver -w
[ "$status" -ne 0 ] || fail "installing $QUARNIX_VERSION over $next succeeded"
grep -q "WIX_DOWNGRADE_DETECTED = $next_product" "$work/downgrade.log" ||
    fail "installing $QUARNIX_VERSION over $next was refused, but not for finding $next: $(tail -n 5 "$work/downgrade.log")"
table LaunchCondition | grep -qxF "NOT WIX_DOWNGRADE_DETECTED	A later version of $QUARNIX_NAME is already installed." ||
    fail "the downgrade's refusal says nothing (LaunchCondition: $(table LaunchCondition | tr '\t\n' ' |'))"
[ "$(entries | tr '\n' ' ')" = "$next " ] || fail "after the refused downgrade the installed apps list: $(entries)"

wine msiexec /x "$(winepath -w "$work/next/next.msi")" /qn
wineserver -w
expect_nothing_left "uninstalling $next" "$next_product"
echo "msi-test: $next installed over $QUARNIX_VERSION as one entry with its files and one shortcut;" \
    "$QUARNIX_VERSION then refused, saying why; $next uninstalled, nothing left"
