#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix, expects exactly the files its install rules name
# there, and
# follows the desktop entry and the metainfo to what they name: the entry's Exec starts the
# installed program on the X server in DISPLAY, whose window carries the entry's
# StartupWMClass; its Icon is an installed icon; the metainfo launches the installed entry and
# provides the installed program.
set -euo pipefail
build=${1:?usage: install-test.sh BUILD-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
end_at_failure install-test

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

. "$build/build-facts.env"
expected=$(tr ' ' '\n' <<<"$QUARNIX_INSTALLED_FILES")
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$installed") >&2
    fail "installed files differ from the expected ones"
fi
file "$prefix/share/icons/hicolor/48x48/apps/$QUARNIX_APP_ID.png" | grep -q '48 x 48' ||
    fail "the 48 px icon is not 48 x 48"
file "$prefix/share/icons/hicolor/256x256/apps/$QUARNIX_APP_ID.png" | grep -q '256 x 256' ||
    fail "the 256 px icon is not 256 x 256"

entry=$prefix/share/applications/$QUARNIX_APP_ID.desktop
key() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(key Exec)
[ "$exec_line" = "${exec_line%% *}" ] || fail "Exec takes arguments: $exec_line"
program=$(PATH="$prefix/bin" command -v "$exec_line") ||
    fail "Exec=$exec_line names no installed program"
icon=$(key Icon)
find "$prefix/share/icons/hicolor" -path "*/apps/$icon.*" | grep -q . ||
    fail "Icon=$icon names no installed icon"
[ "$(key Name)" = "Quarnix #7" ] || fail "Name is '$(key Name)', not the window's title"

metainfo=$prefix/share/metainfo/$QUARNIX_APP_ID.metainfo.xml
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$prefix/share/applications/$launchable" ] ||
    fail "the metainfo launches '$launchable', which is not installed"
binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[ -x "$prefix/bin/$binary" ] || fail "the metainfo provides '$binary', which is not installed"

"$here/../ui/launch-test.sh" "$program" "$build/build-facts.env" "$(key StartupWMClass)"
echo "install-test: $(wc -l <<<"$installed") files installed; the entry and the metainfo name them"
