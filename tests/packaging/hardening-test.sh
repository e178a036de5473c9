#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Every preset that makes the program for users builds it as Debian builds its own programs:
# hardened, with no library search path. (The package preset's program is checked from the
# package itself, by deb-test.sh.)
# usage: hardening-test.sh SOURCE-DIR PRESET...
set -euo pipefail
source=${1:?usage: hardening-test.sh SOURCE-DIR PRESET...}
shift
. "$source/tests/support/script-test.sh"
cd "$source"
for preset in "$@"; do
    [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quarnix7 >/dev/null
    program=build/$preset/ui/quarnix7
    # shellcheck disable=SC2046
    report=$(hardening-check $(hardening_options) "$program") ||
        { echo "$report" >&2; echo "hardening-test: the $preset preset's program is not hardened" >&2; exit 1; }
    ! readelf -d "$program" | grep -E 'R(UN)?PATH' >&2 ||
        { echo "hardening-test: the $preset preset's program has a library search path" >&2; exit 1; }
    echo "hardening-test: the $preset preset's program is hardened"
done
