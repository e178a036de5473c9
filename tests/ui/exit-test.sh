#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# How the program ends, and what it leaves, when the user quits with Ctrl+Q, when its standard
# error is a pipe nobody reads, when XDG_RUNTIME_DIR is not set, and when the X server goes
# away under its window; and what it says of a window that did not show, tried on one that
# does. Runs on the X server in DISPLAY, and starts X servers of its own for the last.
# usage: exit-test.sh PROGRAM BARE-QT-WINDOW
set -uo pipefail
program=${1:?usage: exit-test.sh PROGRAM BARE-QT-WINDOW}
bare=${2:?usage: exit-test.sh PROGRAM BARE-QT-WINDOW}
. "$(dirname "${BASH_SOURCE[0]}")/../support/script-test.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

count_failures exit-test

# Waits for the window of the program with process id $1 on the X server in DISPLAY and prints
# its id; $2, where given, is the title to look for ("" for any). Known by its process: the
# window of a copy that has just ended may still be listed.
window_of() {
    local name=(--name "${2-^Quarnix #7\$}")
    [ -n "${name[1]}" ] || name=() # a window of no title
    timeout "$(allowance 60)" xdotool search --sync --all --onlyvisible --pid "$1" "${name[@]}" \
        2>/dev/null | head -n1
}

# Why the window of process $1 did not show, for a failure to say: each window of the process
# on the X server in DISPLAY, titled or not, with its map state, whether the window manager
# manages it (WM_STATE, which it sets when it maps a window it was asked to: Normal, or Iconic,
# unmapped) and its parent (the root, or the manager's frame); how the process is and what it
# waits in (a program blocked writing to its standard error may hold its request to map the
# window unsent); and whether the session's window manager runs and how (a window it is asked
# to map shows only once it maps it).
seen() {
    local window pid
    for window in $(xdotool search --pid "$1" 2>/dev/null); do
        printf 'window %s (%s, %s, %s, parent %s); ' "$window" \
            "$(xprop -id "$window" WM_NAME 2>/dev/null | sed 's/^WM_NAME[^=]*= //')" \
            "$(xwininfo -id "$window" 2>/dev/null | awk -F': *' '/Map State/ { print $2 }')" \
            "$(xprop -id "$window" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: /managed, /p' | grep . || echo "not managed")" \
            "$(xwininfo -children -id "$window" 2>/dev/null | sed -n 's/^ *Parent window id: //p')"
    done
    printf 'process %s: %s' "$1" "$(awk '/^State/ { print $2, $3 }' "/proc/$1/status" 2>/dev/null || echo gone)"
    [ ! -e "/proc/$1/wchan" ] || printf ', waiting in %s, standard error %s' "$(cat "/proc/$1/wchan" 2>/dev/null)" \
        "$(readlink "/proc/$1/fd/2" 2>/dev/null)"
    printf '; the window manager: %s' "$(wmctrl -m 2>&1 | head -n1)"
    for pid in $(grep -lzxF "HOME=$HOME" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = openbox ] || continue
        printf ', openbox %s: %s, waiting in %s' "$pid" "$(awk '/^State/ { print $2, $3 }' "/proc/$pid/status" 2>/dev/null)" \
            "$(cat "/proc/$pid/wchan" 2>/dev/null)"
    done
}

# Waits for process $1 to end and sets `status` to its exit status.
wait_for_end() {
    status=0
    timeout "$(allowance 60)" tail --pid="$1" -f /dev/null ||
        { status="still running $(allowance 60) s later"; return; }
    wait "$1" || status=$?
}

# What a failure says of a window, tried on one that shows: the bare Qt window, which has no
# title, named with its map state and the window manager's hold of it, and openbox named with
# its state; otherwise these words would be seen only on a failure, and could be wrong then.
"$bare" 2>/dev/null &
pid=$!
pids+=("$pid")
window=$(window_of "$pid" "")
if [ -z "$window" ]; then
    fail "what a failure says: no window of the bare Qt window: $(seen "$pid")"
else
    said=$(seen "$pid")
    grep -qE "window $window \(.*, IsViewable, managed, Normal, parent " <<<"$said" &&
        grep -qE ", openbox [0-9]+: [A-Z] " <<<"$said" ||
        fail "what a failure says of a shown untitled window $window and openbox: $said"
    wmctrl -i -c "$window" 2>/dev/null || xdotool windowclose "$window"
    wait_for_end "$pid"
fi

# Ctrl+Q ends the process, not only its window, with status 0.
"$program" 2>"$work/quit.err" &
pid=$!
pids+=("$pid")
window=$(window_of "$pid")
if [ -z "$window" ]; then
    fail "Ctrl+Q: no window: $(seen "$pid")"
else
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+q
    wait_for_end "$pid"
    [ "$status" = 0 ] || fail "Ctrl+Q: $status, not exit status 0"
fi

# Standard error a pipe whose reader has ended before the program starts, and SIGPIPE as a
# program gets it by default, whatever this script inherited. Qt's debug messages make sure
# there is something held to write when the window shows, and more to write while it is open.
# The program runs on, and ends as it should.
exec {closed}> >(exec true)
wait $! 2>/dev/null || true
QT_LOGGING_RULES="qt.qpa.*.debug=true" env --default-signal=PIPE "$program" 2>&"$closed" >/dev/null &
pid=$!
pids+=("$pid")
exec {closed}>&-
window=$(window_of "$pid")
if [ -z "$window" ]; then
    said=$(seen "$pid")
    wait_for_end "$pid"
    fail "closed standard error: no window ($said); exit status $status"
else
    wmctrl -i -c "$window" 2>/dev/null || xdotool windowclose "$window"
    wait_for_end "$pid"
    [ "$status" = 0 ] || fail "closed standard error: exit status $status, not 0 after closing"
fi

# No XDG_RUNTIME_DIR: the program does what any Qt program does, here a bare Qt window, and
# nothing more: Qt 6.4 makes an empty runtime folder in the temporary folder and says so, Qt 6.8
# neither; the program writes nothing else there, nor in its home.
# without_runtime PROGRAM TITLE NAME: runs it so, closes its window, and keeps what it left and
# said in $work/NAME.left and $work/NAME.err.
without_runtime() {
    local run=$work/$3
    mkdir -m 700 "$run" "$run/home" "$run/tmp"
    env -u XDG_RUNTIME_DIR HOME="$run/home" TMPDIR="$run/tmp" "$1" 2>"$work/$3.err" &
    pid=$!
    pids+=("$pid")
    window=$(window_of "$pid" "$2")
    [ -n "$window" ] || fail "no XDG_RUNTIME_DIR: no window of $3: $(seen "$pid")"
    [ -n "$window" ] && wmctrl -i -c "$window"
    wait_for_end "$pid"
    [ "$status" = 0 ] || fail "no XDG_RUNTIME_DIR: $3's exit status $status"
    (cd "$run" && find home tmp -mindepth 1 | sort) >"$work/$3.left"
}
without_runtime "$bare" "" bare
without_runtime "$program" "^Quarnix #7\$" program
diff "$work/bare.left" "$work/program.left" >&2 ||
    fail "no XDG_RUNTIME_DIR: the program left otherwise than a bare Qt window (above)"
if grep -q "XDG_RUNTIME_DIR not set" "$work/bare.err"; then
    grep -q "XDG_RUNTIME_DIR not set" "$work/program.err" || fail "no XDG_RUNTIME_DIR: Qt's warning was lost"
fi

# The X server goes away under the window: one line of the program's own, each time, whether Qt
# or Xlib hears of it first, and status 1.
expected="quarnix7: lost the connection to the display; the window is gone"
for run in 1 2 3; do
    Xvfb -displayfd 3 -nolisten tcp 3>"$work/display.$run" 2>"$work/xvfb.$run.log" &
    server=$!
    pids+=("$server")
    deadline=$((SECONDS + $(allowance 60)))
    until [ -s "$work/display.$run" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    if [ ! -s "$work/display.$run" ]; then
        fail "server gone, run $run: Xvfb reported no display in $(allowance 60) s: $(cat "$work/xvfb.$run.log")"
        continue
    fi
    display=":$(head -n1 "$work/display.$run")"
    DISPLAY=$display "$program" 2>"$work/gone.err" &
    pid=$!
    pids+=("$pid")
    [ -n "$(DISPLAY=$display window_of "$pid")" ] || fail "server gone, run $run: no window on $display"
    kill "$server"
    wait_for_end "$pid"
    said=$(cat "$work/gone.err")
    if [ "$status" != 1 ] || [ "$said" != "$expected" ]; then
        fail "server gone, run $run: exit status $status, said: $said"
    fi
done

[ "$failures" -eq 0 ] && echo "exit-test: Ctrl+Q, a closed standard error, no XDG_RUNTIME_DIR and a server gone each end as they should"
[ "$failures" -eq 0 ]
