#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tests/windows/places.sh's the_places_are, which windows.screen_reader holds Qt's PositionInSet
# and SizeOfSet to, on UI Automation logs of its own: a list of five lines, the first three in
# view, as the patched Qt gives it, must pass; the same from 0, with its size one short, with
# the place of one line missing, or all in view, as an unpatched or mispatched Qt or a list
# that does not scroll would give, must fail, saying what is wrong.
# usage: places-test.sh
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
. "$here/places.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/uia.log

# lines FIRST SIZE IN-VIEW [COUNT]: COUNT place lines (SIZE unless given) of a list, numbered
# from FIRST, each giving SIZE, the first IN-VIEW of them in view.
lines() {
    local first=$1 size=$2 in_view=$3 count=${4:-$2} line
    echo "tree 1 50008 1 3-digit primes"
    for ((line = 0; line < count; line++)); do
        echo "tree 2 50007 0   $((line + 1)) - 1$line"
        echo "place $((first + line)) $size $([ "$line" -lt "$in_view" ] && echo 0 || echo 1)   $((line + 1)) - 1$line"
    done
}

status=0
while IFS='|' read -r case arguments expected; do
    # shellcheck disable=SC2086
    { echo "tree 0 50032 1 Quarnix #7"; lines $arguments; } >"$log"
    mark=0
    count_failures places
    said=$(the_places_are '+[0-9]+ - [0-9]+$' 5 "3-digit primes" 2>&1)
    if [ -z "$expected" ]; then
        [ -z "$said" ] || { echo "places-test: $case: failed, saying: $said" >&2; status=1; }
    elif ! grep -qF -- "$expected" <<<"$said"; then
        echo "places-test: $case: did not say '$expected'; said: ${said:-nothing}" >&2
        status=1
    fi
done <<'CASES'
from 1, its size, some out of view|1 5 3|
from 0|0 5 3|places: line 1 of 3-digit primes ('1 - 10', in view) gives PositionInSet 0 and SizeOfSet 5, not 1 and 5
its size one short|1 4 3 5|places: line 1 of 3-digit primes ('1 - 10', in view) gives PositionInSet 1 and SizeOfSet 4, not 1 and 5
a line without its place|1 5 3 4|places: the tree gives the place of 4 lines of 3-digit primes, not 5
all in view|1 5 5|places: the lines of 3-digit primes whose place was asked were not some in view and some out of view: only in view;
CASES
{ echo "tree 0 50032 1 Quarnix #7"; lines 1 5 3; } >"$log"
the_places_are '+[0-9]+ - [0-9]+$' 5 "3-digit primes" 2>/dev/null
[ "$first_where,$last_where" = "in view,out of view" ] ||
    { echo "places-test: the first and last lines are said $first_where and $last_where, not in view and out of view" >&2; status=1; }
[ "$status" -eq 0 ] || exit 1
echo "places-test: a list's places from 1 and its size pass; from 0, a size short, a place missing, all in view fail, saying so"
