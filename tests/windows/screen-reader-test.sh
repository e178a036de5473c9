#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# What a Windows screen reader is told, at Qt's UI Automation provider: the zip's program under
# wine, in a prefix whose system folder holds the test's own UIAutomationCore.dll, which writes
# down what Qt raises (tests/windows/uia-log/). Asked for its tree as a screen reader asks, the
# window must show each control by its name and kind, the picture not at all, and once filled
# every line of a list, in view or not; driven with the keys a blind user presses, each Tab and
# arrow must move the focus to the button or the line a screen reader then reads, naming it
# once, and each press must raise one notification with the words Orca speaks on Linux; and
# each line of both lists must give its place and its list's size (PositionInSet and SizeOfSet,
# which NVDA and Narrator read as "21 of 83"), in view or not, once filled, refilled and
# appended to (the program's Qt has them from data/windows/qt-patches/). It
# sees what Qt sends, not what a screen reader then does with it. Runs on the X server in
# DISPLAY, with a window manager.
# The words of each press's announcement, and the number of lines "Find primes" shows, come in
# QUARNIX_ANNOUNCED_PRIMES, QUARNIX_ANNOUNCED_SUMS, QUARNIX_PRIME_LINE_COUNT and, for the lines
# one "Find minimum sum" appends, QUARNIX_ANSWER_LINE_COUNT
# (tests/support/announcements.txt and golden-lines.txt, through CMake).
# usage: screen-reader-test.sh ZIP UIA-DLL ASK-FOR-THE-TREE-EXE
set -uo pipefail
zip=$(realpath "${1:?usage: screen-reader-test.sh ZIP UIA-DLL ASK-FOR-THE-TREE-EXE}")
dll=$(realpath "${2:?}")
ask=$(realpath "${3:?}")
: "${QUARNIX_ANNOUNCED_PRIMES:?}" "${QUARNIX_ANNOUNCED_SUMS:?}" "${QUARNIX_PRIME_LINE_COUNT:?}" "${QUARNIX_ANSWER_LINE_COUNT:?}"
work=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
. "$here/places.sh"
count_failures screen-reader-test
trap end_all EXIT

export WINEPREFIX=$work/uia-prefix WINEDEBUG=-all WINEDLLOVERRIDES="uiautomationcore=n;winemenubuilder.exe=d"
wineboot -i >/dev/null 2>&1
wineserver -w
cp "$dll" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
log=$work/uia.log
: >"$log"
export QUARNIX_UIA_LOG=$(winepath -w "$log")
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
program=$(find "$work/unpacked" -name quarnix7.exe)

(cd "$(dirname "$program")" && exec wine quarnix7.exe) >"$work/program.log" 2>&1 &
pid=$!
window=
deadline=$((SECONDS + $(allowance 180)))
while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
    window=$(xdotool search --onlyvisible --name '^Quarnix #7$' 2>/dev/null | head -n1) || true
    kill -0 "$pid" 2>/dev/null || { fail "the program ended before its window showed"; exit 1; }
    [ -n "$window" ] || sleep 0.5
done
[ -n "$window" ] || { fail "no window titled 'Quarnix #7' showed in $(allowance 180) s"; exit 1; }
wine "$ask" "$(allowance 60)" || fail "the window could not be asked for its tree"

# logged PATTERN [SECONDS]: waits until a line of the log after the mark matches PATTERN.
mark=0
logged() {
    local deadline=$((SECONDS + $(allowance "${2:-60}")))
    until tail -n +"$((mark + 1))" "$log" | grep -E -- "$1" >/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
# The helper's message returns once Qt has handed over its tree, which the library walks then.
grep -q '^tree ' "$log" || fail "no tree was written down: did Qt load the test's UIAutomationCore.dll?"
cp "$log" "$work/tree"

# The tree: each control by its name and UI Automation control type, whether it takes the
# focus, as the Linux tests expect them over the accessibility bus; no picture.
tree=$(sed -n 's/^tree [0-9]* //p' "$work/tree")
for expected in "50032 1 Quarnix #7" "50004 1 Puzzle statement" "50000 1 Find primes" \
    "50000 1 Find minimum sum" "50008 1 3-digit primes" "50008 1 Smallest sums" "50020 0 3-digit primes" \
    "50020 0 Smallest sums"; do
    type=${expected%% *}
    rest=${expected#* }
    focusable=${rest%% *}
    name=${rest#* }
    grep -qxF "$type $focusable $name" <<<"$tree" ||
        fail "the tree has no element '$name' of type $type ($([ "$focusable" = 1 ] && echo focusable || echo not focusable)): $(grep -F "$name" <<<"$tree" | head -n3)"
done
! grep -q '^50006 ' <<<"$tree" || fail "the picture is in the tree: $(grep '^50006 ' <<<"$tree")"
! grep -qE '^50000 [01] $' <<<"$tree" || fail "a button has no name"

# step KEY PATTERN WHAT: presses KEY and waits for a line of the log matching PATTERN.
previous=0
step() {
    previous=$mark
    mark=$(wc -l <"$log")
    xdotool key --clearmodifiers "$1"
    logged "$2" || fail "after $1, no $3 (the log says: $(tail -n +"$((mark + 1))" "$log" | tr '\n' '|'))"
}
# One notification, with exactly WORDS, since the mark.
announced_once() {
    local said
    said=$(tail -n +"$((mark + 1))" "$log" | sed -n 's/^notification [0-9]* [^:]*: //p')
    [ "$said" = "$1" ] || fail "after the press, the notifications are '${said//$'\n'/' | '}', not one '$1'"
}
# once PATTERN WHAT: one line matching PATTERN since the step before the last. Called once the
# last step's own event came, after all that the program raised for the step before.
once() {
    local count
    count=$(tail -n +"$((previous + 1))" "$log" | grep -cE -- "$1")
    [ "$count" -eq 1 ] || fail "$count focus events $2, not one (the log says: $(tail -n +"$((previous + 1))" "$log" | tr '\n' '|'))"
}
# the_tree_holds COUNT PATTERN WHAT: asked for its tree again, the window shows COUNT elements
# matching PATTERN.
the_tree_holds() {
    local count
    mark=$(wc -l <"$log")
    wine "$ask" "$(allowance 60)" || fail "the window could not be asked for its tree"
    logged '^tree 0 ' || fail "no tree was written down when asked again"
    count=$(tail -n +"$((mark + 1))" "$log" | grep -cE -- "^tree [0-9]+ $2")
    [ "$count" -eq "$1" ] || fail "the tree holds $count $3, not $1: $(tail -n +"$((mark + 1))" "$log" | grep -E -- "^tree [0-9]+ $2" | sed -n '1p;$p' | tr '\n' '|')"
}
xdotool windowactivate --sync "$window"
focused || fail "the window never had the keyboard focus"
step Tab '^event 20005 50000 Find primes$' "focus event naming the button Find primes"
step space '^notification ' "notification of the press"
announced_once "$QUARNIX_ANNOUNCED_PRIMES"
# A screen reader explores the list by navigating its elements; lines out of view are there.
the_tree_holds "$QUARNIX_PRIME_LINE_COUNT" '50007 [01] +[0-9]+ - [0-9]+$' "lines of 3-digit primes"
the_places_are '+[0-9]+ - [0-9]+$' "$QUARNIX_PRIME_LINE_COUNT" "3-digit primes"
# Just filled, the list shows its top: UI Automation's IsOffscreen, which the words above
# take, must say so.
[ "$first_where,$last_where" = "in view,out of view" ] ||
    fail "just filled, the first line of 3-digit primes is $first_where and the last $last_where, not in view and out of view"
xdotool windowactivate --sync "$window"
step Tab '^event 20005 50007   1 - 127$' "focus event naming the first line of 3-digit primes"
step Down '^event 20005 50007   2 - 137$' "focus event naming the next line"
once '^event 20005 50007   1 - 127$' "naming the first line on entering 3-digit primes"
step Tab '^event 20005 50008 Smallest sums$' "focus event naming the empty list Smallest sums"
step Tab '^event 20005 50000 Find minimum sum$' "focus event naming the button Find minimum sum"
step space '^notification ' "notification of the press"
announced_once "$QUARNIX_ANNOUNCED_SUMS"
step shift+Tab '^event 20005 50007 \*\* 127\+463\+859=1449$' "focus event naming the first line of Smallest sums"
step shift+Tab '^event 20005 50007   2 - 137$' "focus event naming the current line of 3-digit primes"
once '^event 20005 50007 \*\* 127\+463\+859=1449$' "naming the first line on entering Smallest sums"
step Up '^event 20005 50007   1 - 127$' "focus event naming the line above"
once '^event 20005 50007   2 - 137$' "naming the current line on coming back to 3-digit primes"

# Filled again, and the other appended to until it has lines out of view too: each line's
# place and its list's size follow.
primes='+[0-9]+ - [0-9]+$' sums='\*\* [0-9+]+=[0-9]+$'
step shift+Tab '^event 20005 50000 Find primes$' "focus event naming the button Find primes"
step space '^notification ' "notification of the press"
announced_once "$QUARNIX_ANNOUNCED_PRIMES"
step Tab '^event 20005 ' "focus event on entering 3-digit primes"
step Tab '^event 20005 ' "focus event on entering Smallest sums"
step Tab '^event 20005 50000 Find minimum sum$' "focus event naming the button Find minimum sum"
for press in 1 2 3 4 5; do
    step space '^notification ' "notification of press $press more of Find minimum sum"
done
# Six presses in all.
appended=$((6 * QUARNIX_ANSWER_LINE_COUNT))
the_tree_holds "$appended" "50007 [01] $sums" "lines of Smallest sums"
the_places_are "$primes" "$QUARNIX_PRIME_LINE_COUNT" "3-digit primes, refilled"
the_places_are "$sums" "$appended" "Smallest sums, appended to"

wmctrl -i -c "$window"
timeout "$(allowance 60)" tail --pid="$pid" -f /dev/null || fail "the program did not end after its window was closed"
pid=
[ "$failures" -eq 0 ] || { echo "screen-reader-test: the log:" >&2; cat "$log" >&2; exit 1; }
echo "screen-reader-test: the tree names every control and not the picture, and every line of a filled list with its place and its list's size, filled, refilled and appended to; each Tab and arrow moves the focus to what it names, once; each press is announced once"
