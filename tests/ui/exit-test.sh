#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# How the program ends, and what it leaves, when the user quits with Ctrl+Q, when its standard
# error is a pipe nobody reads, when XDG_RUNTIME_DIR is not set, and when the X server goes
# away under its window. Runs on the X server in DISPLAY, and starts X servers of its own for
# the last.
# usage: exit-test.sh PROGRAM
set -uo pipefail
program=${1:?usage: exit-test.sh PROGRAM}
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

failures=0
fail() {
    echo "exit-test: $*" >&2
    failures=$((failures + 1))
}

# Waits for the window of the program with process id $1 on the X server in DISPLAY and prints
# its id. Known by its process: the window of a copy that has just ended may still be listed.
window_of() {
    timeout "$(allowance 60)" xdotool search --sync --all --onlyvisible --pid "$1" \
        --name '^Quarnix #7$' 2>/dev/null | head -n1
}

# What the X server in DISPLAY shows of the program's windows, and how process $1 is, for a
# failure to say.
seen() {
    local window
    for window in $(xdotool search --name '^Quarnix #7$' 2>/dev/null); do
        printf 'window %s (%s, %s); ' "$window" "$(xprop -id "$window" _NET_WM_PID 2>/dev/null)" \
            "$(xwininfo -id "$window" 2>/dev/null | awk -F': *' '/Map State/ { print $2 }')"
    done
    printf 'process %s: %s' "$1" "$(awk '/^State/ { print $2, $3 }' "/proc/$1/status" 2>/dev/null || echo gone)"
}

# Waits for process $1 to end and sets `status` to its exit status.
wait_for_end() {
    status=0
    timeout "$(allowance 60)" tail --pid="$1" -f /dev/null ||
        { status="still running $(allowance 60) s later"; return; }
    wait "$1" || status=$?
}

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

# No XDG_RUNTIME_DIR: Qt makes an empty runtime folder in the temporary folder, and says so; the
# program writes nothing else there, nor in its home.
mkdir -m 700 "$work/home" "$work/tmp"
env -u XDG_RUNTIME_DIR HOME="$work/home" TMPDIR="$work/tmp" "$program" 2>"$work/runtime.err" &
pid=$!
pids+=("$pid")
window=$(window_of "$pid")
[ -n "$window" ] || fail "no XDG_RUNTIME_DIR: no window: $(seen "$pid")"
[ -n "$window" ] && wmctrl -i -c "$window"
wait_for_end "$pid"
[ "$status" = 0 ] || fail "no XDG_RUNTIME_DIR: exit status $status"
left=$(cd "$work" && find home tmp -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "tmp/runtime-$(id -un) " ] || fail "no XDG_RUNTIME_DIR: left $left"
grep -q "XDG_RUNTIME_DIR not set" "$work/runtime.err" || fail "no XDG_RUNTIME_DIR: Qt's warning was lost"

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
