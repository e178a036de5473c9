#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Starts the program on the X server in DISPLAY, checks its window, closes it as a user would
# and expects a clean exit.
# usage: launch-test.sh PROGRAM BUILD-FACTS [WM_CLASS]
#   (BUILD-FACTS: the build's build-facts.env; WM_CLASS: the class the window must carry)
set -euo pipefail
usage="usage: launch-test.sh PROGRAM BUILD-FACTS [WM_CLASS]"
program=${1:?$usage}
. "${2:?$usage}"
class=${3:-quarnix7}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
icon=$here/../../data/icons/$QUARNIX_APP_ID-48.bmp
. "$here/../support/script-test.sh"

end_at_failure launch-test
say_failures launch-test

# Qt's debug messages on, so that there are start-up messages to hold back and let go: they
# belong on standard error, and nothing on standard output.
output=$(mktemp -d)
QT_LOGGING_RULES="qt.qpa.*.debug=true" "$program" >"$output/out" 2>"$output/err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$output"' EXIT

window=$(timeout "$(allowance 60)" xdotool search --sync --onlyvisible --name '^Quarnix #7$' | head -n1) ||
    fail "no window titled 'Quarnix #7' mapped in $(allowance 60) s"
[ "$(xdotool getwindowname "$window")" = "Quarnix #7" ] || fail "wrong title"
size=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "630x355" ] || fail "client area is $size, not 630x355"

PYTHONPATH=$here/../support /usr/bin/python3 "$here/window-icon-test.py" "$window" "$icon" >/dev/null ||
    fail "the window does not show the program's icon"
[ "$(xprop -id "$window" -notype WM_CLASS)" = "WM_CLASS = \"quarnix7\", \"$class\"" ] ||
    fail "WM_CLASS is not \"quarnix7\", \"$class\": $(xprop -id "$window" -notype WM_CLASS)"

wmctrl -i -c "$window"
status=0
timeout "$(allowance 60)" tail --pid="$pid" -f /dev/null ||
    fail "the program did not end in $(allowance 60) s after its window was closed"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
[ ! -s "$output/out" ] || fail "wrote to standard output: $(head -c 200 "$output/out")"
[ -s "$output/err" ] || fail "Qt's start-up messages were lost"
echo "launch-test: window 630x355 titled 'Quarnix #7', class $class, with its icon; closed, exit 0"
