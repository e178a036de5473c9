# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Sourced by tests/windows/screen-reader-test.sh, and by tests/windows/places-test.sh, which
# holds it to logs of its own: a check that compared a line's place with itself would pass any
# Qt. Expects `log` (the UI Automation log), `mark` (its lines before the tree just asked for)
# and `fail`.

# the_places_are PATTERN SIZE LIST: in the tree just asked for, the lines matching PATTERN
# are SIZE, and each gives as its PositionInSet its place among them from 1, and SIZE as its
# SizeOfSet; some in view and some not. Says the first wrong line in view and out of view.
# Leaves in first_where and last_where whether its first and last lines were in view.
the_places_are() {
    local pattern=$1 size=$2 list=$3 place=0 position set offscreen name seen="" wrong="" where
    first_where="" last_where=""
    while read -r position set offscreen name; do
        place=$((place + 1))
        where=$([ "$offscreen" = 1 ] && echo "out of view" || echo "in view")
        [ -n "$first_where" ] || first_where=$where
        last_where=$where
        [[ $seen == *"$where"* ]] || seen+="$where;"
        [ "$position $set" = "$place $size" ] || [[ $wrong == *"$where"* ]] || {
            wrong+="$where;"
            fail "line $place of $list ('$name', $where) gives PositionInSet $position and SizeOfSet $set, not $place and $size"
        }
    done < <(tail -n +"$((mark + 1))" "$log" | sed -n 's/^place //p' | grep -E -- "^[^ ]+ [^ ]+ [01] $pattern")
    [ "$place" -eq "$size" ] || fail "the tree gives the place of $place lines of $list, not $size"
    [[ $seen == *"in view"* && $seen == *"out of view"* ]] ||
        fail "the lines of $list whose place was asked were not some in view and some out of view: only ${seen:-none}"
}
