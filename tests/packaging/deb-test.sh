#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package as the README says, has lintian judge it, checks its fields,
# contents and hardening, and starts the program extracted from it on the X server in DISPLAY.
set -euo pipefail
source=${1:?usage: deb-test.sh SOURCE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$source/tests/support/script-test.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
end_at_failure deb-test

# The packages this build made, not those an earlier one left in the packages folder, which
# no build clears: each must be newer than the build's start. The debug symbols' package test
# (dbgsym-test.sh) takes them from here.
touch "$work/started"
(cd "$source" && tools/dev package) >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "the package build (tools/dev package) failed"; }
facts=$source/build/package/build-facts.env
. "$facts"
version=$QUARNIX_VERSION
deb=$source/$QUARNIX_PACKAGES/$QUARNIX_DEB
for built in "$deb" "$source/$QUARNIX_PACKAGES/$QUARNIX_DBGSYM"; do
    [ "$built" -nt "$work/started" ] ||
        fail "the build made no $(basename "$built") in $QUARNIX_PACKAGES: $(ls -l --time-style=full-iso "$built" 2>&1)"
done

# The package builds for each architecture the release makes it for (tools/release/make-release:
# this machine's, and arm64 in an emulated Debian), as dpkg-buildpackage there would list it.
for arch in amd64 arm64; do
    listed=$(cd "$source" && DEB_HOST_ARCH=$arch dh_listpackages -a 2>&1) || true
    grep -qx "$QUARNIX_PACKAGE" <<<"$listed" ||
        fail "debian/control builds no $QUARNIX_PACKAGE for $arch: dh_listpackages -a lists: $listed"
done

# Root is no concern here: lintian only reads the package. It leaves files in TMPDIR.
mkdir "$work/lintian"
report=$(TMPDIR=$work/lintian lintian --pedantic --info --allow-root "$deb" 2>&1) || true
[ -z "$report" ] || { echo "$report" >&2; fail "lintian has something to say"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$QUARNIX_PACKAGE" ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the changelog's $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ "$(field Maintainer)" = "Quarnix 7 developers <developers@quarnix.invalid>" ] ||
    fail "Maintainer is $(field Maintainer)"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | LC_ALL=C sort)
expected=$(tr ' ' '\n' <<<"$QUARNIX_INSTALLED_FILES" | sed 's|^|./usr/|')
[ "$contents" = "$expected" ] ||
    { diff <(echo "$expected") <(echo "$contents") >&2; fail "the package holds other files"; }

dpkg-deb -x "$deb" "$work/root"
installed_program=/usr/$(tr ' ' '\n' <<<"$QUARNIX_INSTALLED_FILES" | grep -x '[^/]*/quarnix7')
# What the package draws in, by name: the font its layout is measured in, and the packages of
# the libraries the program links, as this machine names them (Debian 13's Qt is libqt6core6t64,
# Debian 12's libqt6core6); qt6-wayland only recommended.
names() { field "$1" | sed 's/ ([^)]*)//g'; }
linked=$(readelf -d "$work/root$installed_program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
owners=$(ldd "$work/root$installed_program" | awk '$2 == "=>" { print $1, $3 }' | while read -r soname path; do
    grep -qxF "$soname" <<<"$linked" || continue
    { dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")"; } | cut -d: -f1 | head -n1
done)
expected=$(printf '%s\n' fonts-liberation2 $owners | LC_ALL=C sort -u | paste -sd, | sed 's/,/, /g')
depends=$(names Depends)
[ "$depends" = "$expected" ] || fail "Depends is $(field Depends), where the program links what $expected hold"
[ "$(names Recommends)" = "qt6-wayland" ] || fail "Recommends is $(field Recommends)"
# Installed-Size as dpkg-gencontrol, which Debian's own package builds take it from, counts the
# files the package holds, in the package's tree as debhelper gives it to dpkg-gencontrol: with
# its DEBIAN folder, empty yet.
dpkg-deb -x "$deb" "$work/tree"
mkdir "$work/tree/DEBIAN"
mkdir -p "$work/counted/debian"
printf 'Source: %s\nMaintainer: %s\n\nPackage: %s\nArchitecture: any\nDescription: counted\n counted\n' \
    "$QUARNIX_PACKAGE" "$(field Maintainer)" "$QUARNIX_PACKAGE" >"$work/counted/debian/control"
printf '%s (%s) unstable; urgency=medium\n\n  * Counted.\n\n -- %s  %s\n' "$QUARNIX_PACKAGE" \
    "$version" "$(field Maintainer)" "$(date -uR)" >"$work/counted/debian/changelog"
counted=$(cd "$work/counted" && dpkg-gencontrol -O -P"$work/tree" 2>/dev/null | sed -n 's/^Installed-Size: //p')
[ "$(field Installed-Size)" = "$counted" ] ||
    fail "Installed-Size is $(field Installed-Size), where dpkg-gencontrol counts $counted"
# The modes Debian's packages have, whatever the umask of the build: anyone may read what is
# installed, and run the program.
listing=$(dpkg-deb -c "$deb")
modes=$(awk -v program=".$installed_program" '$1 !~ /^(drwxr-xr-x|-rw-r--r--)$/ && $6 != program { print $1, $6 }' <<<"$listing")
[ -z "$modes" ] || fail "entries of other modes than 0755 for folders and 0644 for files: $modes"
grep -q "^-rwxr-xr-x .* \.$installed_program\$" <<<"$listing" || fail "the program is not 0755"
program=$work/root$installed_program
# Built as Debian builds its own programs.
# shellcheck disable=SC2046
hardening-check $(hardening_options) "$program" >"$work/hardening" ||
    { cat "$work/hardening" >&2; fail "the program is not hardened"; }
# Branch protection, which the linked program cannot show where the C library's start files
# carry no marks of it: every object the package's build compiled carries it.
unmarked=$(unmarked_objects "$source/build/package") ||
    fail "the package build's objects without branch protection: $unmarked"
# A release build: its assertions (Qt's Q_ASSERT, the C library's assert) compiled out, as
# Debian's builds have them, where a debug build would import their handlers.
asserting=$(nm -D --undefined-only "$program" | grep -E 'qt_assert|__assert_fail') &&
    fail "the packaged program keeps its assertions, as a debug build does: $asserting"
paths=$(library_search_paths "$program") && [ -z "$paths" ] || fail "the program has a library search path, or readelf could not read it: $paths"
page=$work/root/usr/share/man/man6/quarnix7.6.gz
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
# Each path the manual page's FILES names is in the package, and the program is among them.
files=$(zcat "$page" | sed -n '/^\.SH FILES/,/^\.SH /s/^\.I //p')
grep -qx "$installed_program" <<<"$files" ||
    fail "the manual page's FILES does not name the program where the package puts it"
while read -r path; do
    compgen -G "$work/root$path" >/dev/null || fail "the manual page names $path, which the package does not hold"
done <<<"$files"
"$here/../ui/launch-test.sh" "$program" "$facts"
echo "deb-test: $(basename "$deb") built, lintian-clean; Depends: $depends"
