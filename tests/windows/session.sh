# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Sourced by the Windows program's tests: a session of the program under wine as a user has it,
# on the X server in DISPLAY. Expects `work` (a folder of the test's own) and `fail`.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
pid=

# lines_become EXPECTED: waits until the window's two lists show EXPECTED ("17 3": as many
# lines as each shows), and prints what they show then, or at the end of the allowance.
lines_become() {
    local deadline=$((SECONDS + $(allowance 60))) shown
    while :; do
        shown=$(/usr/bin/python3 "$here/lines-shown.py" "$window")
        [ "$shown" != "$1" ] && [ $SECONDS -lt $deadline ] || break
        sleep 0.2
    done
    echo "$shown"
}

# The X input focus on the window, where xdotool's keys go.
focused() {
    local deadline=$((SECONDS + $(allowance 60)))
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# session NAME FOLDER COMMAND...: starts COMMAND in FOLDER; checks the window, makes both
# presses with the keyboard and counts the lines the lists show; leaves the window's pixels in
# $work/NAME.xwd; closes it as a user would and expects a clean exit.
session() {
    local name=$1 folder=$2
    shift 2
    (cd "$folder" && exec "$@") &
    pid=$!
    # wine's own windows come and go as it starts, which a synchronous search does not survive.
    window=
    local deadline=$((SECONDS + $(allowance 180)))
    while [ $SECONDS -lt $deadline ]; do
        window=$(xdotool search --onlyvisible --name '^Quarnix #7$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended before its window showed"
        sleep 0.5
    done
    [ -n "$window" ] || fail "$name: no window titled 'Quarnix #7' showed in $(allowance 180) s"
    size=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "630x355" ] || fail "$name: client area is $size, not 630x355"
    shown=$(lines_become "0 0")
    [ "$shown" = "0 0" ] || fail "$name: the lists show $shown lines before any press, not 0 and 0"

    # The statement has the focus: Tab to "Find primes", Enter; three Tabs on to "Find minimum
    # sum", Enter, where the focus stays, so that no caret blinks in the picture.
    xdotool windowactivate --sync "$window"
    focused || fail "$name: the window never had the keyboard focus; xdotool's keys would go elsewhere"
    xdotool key --delay 100 Tab Return
    shown=$(lines_become "17 0")
    [ "$shown" = "17 0" ] || fail "$name: after Tab and Enter the lists show $shown lines, not 17 and 0"
    xdotool key --delay 100 Tab Tab Tab Return
    shown=$(lines_become "17 3")
    [ "$shown" = "17 3" ] || fail "$name: after both presses the lists show $shown lines, not 17 and 3"
    xwd -silent -id "$window" >"$work/$name.xwd"

    wmctrl -i -c "$window"
    local status=0
    timeout "$(allowance 60)" tail --pid="$pid" -f /dev/null ||
        fail "$name: the program did not end in $(allowance 60) s after its window was closed"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$name: exit status $status after closing the window"
    # Its window gone from the display too, before a next session looks for its own.
    local deadline=$((SECONDS + $(allowance 60)))
    while xdotool search --onlyvisible --name '^Quarnix #7$' >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "$name: its window was still shown $(allowance 60) s after it ended"
        sleep 0.2
    done
}

# Ends the session's program and the wine servers of the test's prefixes, and removes its folder.
end_all() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    local prefix
    for prefix in "$work"/*-prefix; do
        [ -d "$prefix" ] && { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
    done
    rm -rf "$work"
}
