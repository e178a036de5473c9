#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The Windows files' Corresponding Source, as its reader finds it: every file and folder its
# REBUILD.txt names is in the tar (the project's tarball, Qt's build facts, Qt's source package
# with its .dsc, and each change to Qt its build facts name, with their series), so that the
# commands there can be followed with the tar alone.
# usage: corresponding-source-test.sh SOURCE.tar
set -euo pipefail
tar=${1:?usage: corresponding-source-test.sh SOURCE.tar}
. "$(dirname "${BASH_SOURCE[0]}")/../support/script-test.sh"
end_at_failure corresponding-source-test

members=$(tar -tf "$tar" | sed 's|^\./||')
grep -qx REBUILD.txt <<<"$members" || fail "$tar has no REBUILD.txt"
rebuild=$(tar -xOf "$tar" ./REBUILD.txt 2>/dev/null || tar -xOf "$tar" REBUILD.txt)
# The files it names (tarballs, texts, Qt's source folder and the folders in it), by path or by
# a bare name; not what is in the project's tree once unpacked (tools/, build/).
named=$(grep -oE '(qt6-base/)?[A-Za-z0-9_+-][A-Za-z0-9._+-]*\.(tar\.xz|txt|dsc)|qt6-base/([A-Za-z0-9_+-]+/)?' <<<"$rebuild" | sort -u)
[ -n "$named" ] || fail "REBUILD.txt names no file"
missing=()
for name in $named; do
    grep -qxF "$name" <<<"$members" || { [ "${name#*/}" = "$name" ] && grep -q "/$name\$" <<<"$members"; } ||
        missing+=("$name")
done
grep -qE '^qt6-base/qt6-base_[^/]*\.dsc$' <<<"$members" || missing+=("qt6-base's .dsc")
# The changes to Qt that its BUILT-FROM.txt names, and the series that orders them: those the
# project's own series lists, so that a reading of BUILT-FROM.txt that finds none fails.
built_from=$(tar -xOf "$tar" ./qt6-base/BUILT-FROM.txt 2>/dev/null || tar -xOf "$tar" qt6-base/BUILT-FROM.txt 2>/dev/null || true)
changes=$(sed -n 's/^  \([^ ]*\.patch\) (.*/\1/p' <<<"$built_from")
series=$(grep -v -e '^#' -e '^$' "$(dirname "${BASH_SOURCE[0]}")/../../data/windows/qt-patches/series" || true)
[ "$changes" = "$series" ] ||
    fail "qt6-base/BUILT-FROM.txt names the changes '${changes//$'\n'/ }', not the project's series' '${series//$'\n'/ }'"
for change in $changes series; do
    [ "$change" = series ] && [ -z "$changes" ] && continue
    grep -qxF "qt6-base/patches/$change" <<<"$members" || missing+=("qt6-base/patches/$change")
done
[ ${#missing[@]} -eq 0 ] || fail "REBUILD.txt names what $tar lacks: ${missing[*]}"
echo "corresponding-source-test: $(basename "$tar") holds all REBUILD.txt names:" $named
