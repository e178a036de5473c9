#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Installs the Windows installer silently under wine, in a fresh wine prefix, as an
# administrator would, and expects the program in Program Files, a shortcut in the Start menu
# and an entry among the installed apps with its version and publisher; starts the program
# through the shortcut and makes both presses; uninstalls it silently and expects nothing of it
# left: no file, shortcut or registry key. Run it on an X server with a window manager whose
# home is private (tools/with-x).
# usage: msi-test.sh MSI WXS BUILD-FACTS   (WXS: the installer's source, for its product code)
set -euo pipefail
usage="usage: msi-test.sh MSI WXS BUILD-FACTS"
msi=$(realpath "${1:?$usage}")
product="{$(sed -n 's/.*<Product Id="\([^"]*\)".*/\1/p' "${2:?$usage}")}"
. "${3:?$usage}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
fail() { echo "msi-test: $*" >&2; exit 1; }
. "$here/session.sh"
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
uninstall="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
ours="HKLM\\Software\\$QUARNIX_VENDOR"
value() {
    wine reg query "$uninstall" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

# What Windows Installer does from the package's tables where wine does not show it: the
# program's folder removed on uninstalling even where wine would remove it anyway, and no two
# components with one code, which Windows would take for one and install or remove together.
table() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'; }
table RemoveFile | awk -F'\t' '$3 == "" && $4 == "INSTALLDIR" && $5 == 2 { found = 1 } END { exit !found }' ||
    fail "nothing in the installer removes the program's folder on uninstalling (RemoveFile: $(table RemoveFile | tr '\t\n' ' |'))"
shared=$(table Component | cut -f2 | sort | uniq -d | tr '\n' ' ')
[ -z "$shared" ] || fail "components share the codes $shared"

wine msiexec /i "$(winepath -w "$msi")" /qn
wineserver -w
[ -f "$folder/quarnix7.exe" ] || fail "not installed in Program Files"
shortcut=$(start_menu)
[ -n "$shortcut" ] || fail "no shortcut in the Start menu"
[ "$(value DisplayName)" = "$QUARNIX_NAME" ] || fail "installed apps name it '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$QUARNIX_VERSION" ] ||
    fail "installed apps give version '$(value DisplayVersion)'"
[ "$(value Publisher)" = "$QUARNIX_VENDOR" ] || fail "installed apps give publisher '$(value Publisher)'"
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
left=()
[ ! -e "$folder" ] || left+=("$(cd "$folder" && find . | head -n5 | tr '\n' ' ')in Program Files")
[ -z "$(start_menu)" ] || left+=("the shortcut")
! wine reg query "$uninstall" >/dev/null 2>&1 || left+=("the entry among the installed apps")
! wine reg query "$ours" >/dev/null 2>&1 || left+=("$ours")
[ ${#left[@]} -eq 0 ] || fail "left after uninstalling: ${left[*]}"
echo "msi-test: $(basename "$msi") installed silently: Program Files, Start menu, installed apps" \
    "($QUARNIX_VERSION, $QUARNIX_VENDOR); both presses from the shortcut; uninstalled, nothing left"
