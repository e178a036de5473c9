#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Unpacks the Windows zip into an empty folder and starts the program from there under wine, in
# a fresh wine prefix and with nothing else on its library path; checks its window, does both
# presses with the keyboard and counts the lines the two lists then show; closes it as a user
# would. Run it on an X server with a window manager whose home is private (tools/with-x).
# usage: zip-test.sh ZIP
set -euo pipefail
zip=${1:?usage: zip-test.sh ZIP}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "zip-test: $*" >&2; exit 1; }

mkdir "$work/unpacked"
(cd "$work/unpacked" && python3 -m zipfile -e "$zip" .)
program=$(find "$work/unpacked" -name quarnix7.exe)
[ -n "$program" ] || fail "the zip holds no quarnix7.exe"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
unset WINEPATH
(cd "$(dirname "$program")" && exec wine ./quarnix7.exe) &
pid=$!

# wine's own windows come and go as it starts, which a synchronous search does not survive.
window=
for _ in $(seq 240); do
    window=$(xdotool search --onlyvisible --name '^Quarnix #7$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.5
done
[ -n "$window" ] || fail "no window titled 'Quarnix #7' showed"
size=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "630x355" ] || fail "client area is $size, not 630x355"
lines() { sleep 1; /usr/bin/python3 "$here/lines-shown.py" "$window"; }
[ "$(lines)" = "0 0" ] || fail "the lists show lines before any press: $(lines)"

# The statement has the focus: Tab to "Find primes", Enter; three Tabs on to "Find minimum sum".
xdotool windowactivate --sync "$window"
xdotool key --delay 100 Tab Return
xdotool key --delay 100 Tab Tab Tab Return
shown=$(lines)
[ "$shown" = "17 3" ] || fail "after both presses the lists show $shown lines, not 17 and 3"

wmctrl -i -c "$window"
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window was closed"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
echo "zip-test: $(basename "$zip") unpacked alone; window 630x355; both presses: $shown lines; closed, exit 0"
