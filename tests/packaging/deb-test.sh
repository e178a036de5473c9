#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build tree, checks its fields and contents, and starts the
# program extracted from it on the X server in DISPLAY.
set -euo pipefail
build=${1:?usage: deb-test.sh BUILD-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work/out" -maxdepth 1 -name 'quarnix7_*.deb' | head -n1)
[ -n "$deb" ] || fail "no quarnix7_*.deb was built"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quarnix7 ] || fail "Package is $(field Package)"
[ "$(field Maintainer)" = "Quarnix 7 developers <developers@quarnix.invalid>" ] ||
    fail "Maintainer is $(field Maintainer)"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
grep -qE '(^|, )libqt6widgets6( |,|$)' <<<"$depends" || fail "Depends lacks libqt6widgets6: $depends"
grep -qE '(^|, )libc6 ' <<<"$depends" || fail "Depends was not computed from the libraries: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/quarnix7 \
    ./usr/share/applications/org.quarnix.quarnix7.desktop \
    ./usr/share/metainfo/org.quarnix.quarnix7.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.quarnix.quarnix7.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.quarnix.quarnix7.png \
    ./usr/share/icons/hicolor/256x256/apps/org.quarnix.quarnix7.png; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

dpkg-deb -x "$deb" "$work/root"
"$here/../ui/launch-test.sh" "$work/root/usr/bin/quarnix7"
echo "deb-test: $(basename "$deb") built; Depends: $depends"
