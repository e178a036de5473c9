#!/usr/bin/env bash
# Starts the program on the X server in DISPLAY, checks its window, closes it as a user would
# and expects a clean exit.
set -euo pipefail
program=${1:?usage: launch-test.sh PATH-TO-quarnix7}

fail() { echo "launch-test: $*" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quarnix #7$' | head -n1) ||
    fail "no window titled 'Quarnix #7' mapped"
[ "$(xdotool getwindowname "$window")" = "Quarnix #7" ] || fail "wrong title"
size=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "630x355" ] || fail "client area is $size, not 630x355"

icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
icon=${icon:0:80}
case "$icon" in *"= 48, 48,"*) ;; *) fail "no 48 x 48 window icon: $icon" ;; esac
[ "$(xprop -id "$window" -notype WM_CLASS)" = 'WM_CLASS = "quarnix7", "quarnix7"' ] ||
    fail "WM_CLASS does not match the desktop entry's StartupWMClass"

wmctrl -i -c "$window"
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window was closed"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
echo "launch-test: window 630x355 titled 'Quarnix #7' with its icon mapped, closed, exit 0"
