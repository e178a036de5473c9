#!/usr/bin/env bash
# Installs the build into a temporary prefix and expects exactly the program's files there.
set -euo pipefail
build=${1:?usage: install-test.sh BUILD-DIR}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/quarnix7
share/applications/org.quarnix.quarnix7.desktop
share/icons/hicolor/256x256/apps/org.quarnix.quarnix7.png
share/icons/hicolor/48x48/apps/org.quarnix.quarnix7.png
share/icons/hicolor/scalable/apps/org.quarnix.quarnix7.svg
share/metainfo/org.quarnix.quarnix7.metainfo.xml"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    echo "install-test: installed files differ from the expected ones:" >&2
    diff <(echo "$expected") <(echo "$installed") >&2
    exit 1
fi
[ -x "$prefix/bin/quarnix7" ] || { echo "install-test: bin/quarnix7 is not executable" >&2; exit 1; }
file "$prefix/share/icons/hicolor/48x48/apps/org.quarnix.quarnix7.png" | grep -q '48 x 48'
file "$prefix/share/icons/hicolor/256x256/apps/org.quarnix.quarnix7.png" | grep -q '256 x 256'
echo "install-test: $(wc -l <<<"$installed") files installed where expected"
