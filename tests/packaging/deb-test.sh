#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package as the README says, has lintian judge it, checks its fields,
# contents and hardening, and starts the program extracted from it on the X server in DISPLAY.
set -euo pipefail
source=${1:?usage: deb-test.sh SOURCE-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

(cd "$source" && cmake --workflow --preset package) >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "the package workflow failed"; }
version=$(sed -n '1s/^quarnix7 (\([^)]*\)).*/\1/p' "$source/data/changelog")
deb=$source/build/packages/quarnix7_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb") was built"

# Root is no concern here: lintian only reads the package. It leaves files in TMPDIR.
mkdir "$work/lintian"
report=$(TMPDIR=$work/lintian lintian --pedantic --info --allow-root "$deb" 2>&1) || true
[ -z "$report" ] || { echo "$report" >&2; fail "lintian has something to say"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quarnix7 ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the changelog's $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ "$(field Maintainer)" = "Quarnix 7 developers <developers@quarnix.invalid>" ] ||
    fail "Maintainer is $(field Maintainer)"
# What the package draws in, by name: the libraries the program links, found by CPack, the
# font its layout is measured in; qt6-wayland only recommended.
names() { field "$1" | sed 's/ ([^)]*)//g'; }
depends=$(names Depends)
[ "$depends" = "fonts-liberation2, libc6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, libstdc++6" ] ||
    fail "Depends is $(field Depends)"
[ "$(names Recommends)" = "qt6-wayland" ] || fail "Recommends is $(field Recommends)"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | LC_ALL=C sort)
expected="./usr/games/quarnix7
./usr/share/applications/org.quarnix.quarnix7.desktop
./usr/share/doc/quarnix7/changelog.gz
./usr/share/doc/quarnix7/copyright
./usr/share/icons/hicolor/256x256/apps/org.quarnix.quarnix7.png
./usr/share/icons/hicolor/48x48/apps/org.quarnix.quarnix7.png
./usr/share/icons/hicolor/scalable/apps/org.quarnix.quarnix7.svg
./usr/share/man/man6/quarnix7.6.gz
./usr/share/metainfo/org.quarnix.quarnix7.metainfo.xml"
[ "$contents" = "$expected" ] ||
    { diff <(echo "$expected") <(echo "$contents") >&2; fail "the package holds other files"; }

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/quarnix7
# Built as Debian builds its own programs. Debian 12's dpkg-buildflags has no control-flow
# protection to give.
hardening-check --nocfprotection "$program" >"$work/hardening" ||
    { cat "$work/hardening" >&2; fail "the program is not hardened"; }
! readelf -d "$program" | grep -E 'R(UN)?PATH' >&2 || fail "the program has a library search path"
warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man6/quarnix7.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
"$here/../ui/launch-test.sh" "$program"
echo "deb-test: $(basename "$deb") built, lintian-clean; Depends: $depends"
