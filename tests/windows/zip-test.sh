#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Unpacks the Windows zip into an empty folder and starts the program from there under wine, in
# a fresh wine prefix and with nothing else on its library path; checks its window, does both
# presses with the keyboard and counts the lines the two lists then show; closes it as a user
# would. Then does it all again where the system has no Liberation face, as on Windows, and
# expects the same pixels: the program brings its own. Run it on an X server with a window
# manager whose home is private (tools/with-x).
# usage: zip-test.sh ZIP
set -euo pipefail
zip=${1:?usage: zip-test.sh ZIP}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
pid=
end_all() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    local prefix
    for prefix in "$work"/*-prefix; do
        [ -d "$prefix" ] && { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
    done
    rm -rf "$work"
}
trap end_all EXIT
fail() { echo "zip-test: $*" >&2; exit 1; }

mkdir "$work/unpacked"
(cd "$work/unpacked" && python3 -m zipfile -e "$zip" .)
program=$(find "$work/unpacked" -name quarnix7.exe)
[ -n "$program" ] || fail "the zip holds no quarnix7.exe"
export WINEDEBUG=-all
unset WINEPATH

# A session of the program in a wine prefix of its own, under environment $2...; leaves the
# window's pixels after both presses in $work/$1.xwd.
session() {
    local name=$1
    shift
    (cd "$(dirname "$program")" && exec env WINEPREFIX="$work/$name-prefix" "$@" wine ./quarnix7.exe) &
    pid=$!
    # wine's own windows come and go as it starts, which a synchronous search does not survive.
    window=
    for _ in $(seq 240); do
        window=$(xdotool search --onlyvisible --name '^Quarnix #7$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended before its window showed"
        sleep 0.5
    done
    [ -n "$window" ] || fail "$name: no window titled 'Quarnix #7' showed"
    size=$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "630x355" ] || fail "$name: client area is $size, not 630x355"
    lines() { sleep 1; /usr/bin/python3 "$here/lines-shown.py" "$window"; }
    [ "$(lines)" = "0 0" ] || fail "$name: the lists show lines before any press: $(lines)"

    # The statement has the focus: Tab to "Find primes", Enter; three Tabs on to "Find minimum
    # sum", Enter, where the focus stays, so that no caret blinks in the picture.
    xdotool windowactivate --sync "$window"
    xdotool key --delay 100 Tab Return
    xdotool key --delay 100 Tab Tab Tab Return
    shown=$(lines)
    [ "$shown" = "17 3" ] || fail "$name: after both presses the lists show $shown lines, not 17 and 3"
    xwd -silent -id "$window" >"$work/$name.xwd"

    wmctrl -i -c "$window"
    local status=0
    timeout 30 tail --pid="$pid" -f /dev/null || fail "$name: the program did not end after its window was closed"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$name: exit status $status after closing the window"
}

session host-fonts
# Fonts as Windows has them: none of the Liberation faces, which wine would take from the host.
mkdir "$work/fontconfig-cache"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
CONF
! FONTCONFIG_FILE=$work/fonts.conf fc-list | grep -qi liberation ||
    fail "the font configuration without Liberation still has it"
session no-liberation FONTCONFIG_FILE="$work/fonts.conf"
/usr/bin/python3 "$here/same-pixels.py" "$work/host-fonts.xwd" "$work/no-liberation.xwd" >&2 ||
    fail "without the host's Liberation faces the window looks otherwise"
echo "zip-test: $(basename "$zip") unpacked alone; window 630x355; both presses: $shown lines;" \
    "closed, exit 0; the same pixels without the host's Liberation faces"
