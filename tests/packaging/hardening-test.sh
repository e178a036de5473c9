#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Every preset that makes the program for users builds it as Debian builds its own programs:
# hardened, with no library search path, its code compiled with branch protection also where the
# linked program cannot carry its marks. (The Debian package's program is checked from the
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
    paths=$(library_search_paths "$program") && [ -z "$paths" ] ||
        { echo "hardening-test: the $preset preset's program has a library search path, or readelf could not read it: $paths" >&2; exit 1; }
    # Branch protection: where the C library's start files carry no marks of it, the linked
    # program cannot, and hardening-check is told to leave it out; the code compiled for the
    # program must carry it still, every object of the build.
    unmarked=$(unmarked_objects "build/$preset") ||
        { echo "hardening-test: the $preset preset's objects without branch protection: $unmarked" >&2; exit 1; }
    echo "hardening-test: the $preset preset's program is hardened"
done
