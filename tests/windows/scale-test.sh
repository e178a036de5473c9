#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The zip's program at the scales Windows sets a laptop to: 100, 125, 150 and 200 % (96, 120,
# 144 and 192 dots an inch, a wine prefix's LogPixels, in a prefix each). At each, the window is
# asked for its tree as a screen reader asks, through the test's own UIAutomationCore.dll,
# which writes down each control's box, and its client area and icons are read from the X
# server; then tests/windows/scale-check.py holds them to the layout times the scale. Its
# folders are in FOLDER (the build folder), and removed. Runs on the X server in DISPLAY, with a window manager.
# usage: scale-test.sh ZIP UIA-DLL ASK-FOR-THE-TREE-EXE BITMAP ICON-BITMAP FOLDER
set -uo pipefail
usage="usage: scale-test.sh ZIP UIA-DLL ASK-FOR-THE-TREE-EXE BITMAP ICON-BITMAP FOLDER"
zip=$(realpath "${1:?$usage}")
dll=$(realpath "${2:?$usage}")
ask=$(realpath "${3:?$usage}")
bmp=$(realpath "${4:?$usage}")
icon=$(realpath "${5:?$usage}")
work=$(mktemp -d "$(realpath "${6:?$usage}")/scale-test.XXXXXX")
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
count_failures scale-test
trap end_all EXIT
export TMPDIR=$work WINEDEBUG=-all WINEDLLOVERRIDES="uiautomationcore=n;winemenubuilder.exe=d"

mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
program=$(find "$work/unpacked" -name quarnix7.exe)

# The scales at which scale-check judged the window as the layout's: the verdict and the words
# at the end are theirs, so that a scale not tried, or a judgement whose status was lost, fails.
judged=()
for dpi in 96 120 144 192; do
    export WINEPREFIX=$work/dpi$dpi-prefix
    wineboot -i >/dev/null 2>&1
    # Windows 10, the least the program runs on (a new prefix says 7).
    wine winecfg -v win10 >/dev/null 2>&1
    # Where Windows keeps the scale a user sets, and where wine reads it.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        { fail "$dpi dpi: LogPixels could not be set in the prefix"; continue; }
    wineserver -w
    cp "$dll" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
    log=$work/uia-$dpi.log
    : >"$log"
    export QUARNIX_UIA_LOG=$(winepath -w "$log")

    (cd "$(dirname "$program")" && exec wine quarnix7.exe) >"$work/program-$dpi.log" 2>&1 &
    pid=$!
    window=
    deadline=$((SECONDS + $(allowance 180)))
    while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
        window=$(xdotool search --onlyvisible --name '^Quarnix #7$' 2>/dev/null | head -n1) || true
        kill -0 "$pid" 2>/dev/null || break
        [ -n "$window" ] || sleep 0.5
    done
    [ -n "$window" ] || { fail "$dpi dpi: no window titled 'Quarnix #7' showed"; continue; }
    # The tree asked for once the window has been drawn; its pixels after that.
    wine "$ask" "$(allowance 60)" || fail "$dpi dpi: the window could not be asked for its tree"
    grep -q '^tree 0 ' "$log" || fail "$dpi dpi: no tree was written down"
    xwd -silent -id "$window" >"$work/window-$dpi.xwd"
    # The window's icons, once the program's have replaced any the window manager put first.
    icons=$work/icons-$dpi.txt
    deadline=$((SECONDS + $(allowance 30)))
    while xprop -id "$window" -notype 32c _NET_WM_ICON >"$icons" 2>&1 &&
        ! /usr/bin/python3 "$here/scale-check.py" --icons "$icons" "$dpi" && [ $SECONDS -lt $deadline ]; do
        sleep 0.2
    done
    if /usr/bin/python3 "$here/scale-check.py" "$log" "$work/window-$dpi.xwd" "$dpi" "$bmp" "$icons" "$icon"; then
        judged+=("$dpi")
    else
        fail "$dpi dpi: the window or its icons are not the layout's at $((dpi * 100 / 96)) % (above)"
    fi

    wmctrl -i -c "$window"
    timeout "$(allowance 60)" tail --pid="$pid" -f /dev/null ||
        fail "$dpi dpi: the program did not end after its window was closed"
    pid=
    wineserver -k 2>/dev/null || true
done
percents=
for dpi in "${judged[@]}"; do percents+="${percents:+, }$((dpi * 100 / 96)) %"; done
[ "$(printf '%s\n' "${judged[@]}" | sort -u | grep -c .)" -eq 4 ] ||
    fail "the window was judged as the layout's at ${percents:-no scale}, not at four scales"
[ "$failures" -eq 0 ] || exit 1
echo "scale-test: at $percents every control stands where the layout puts it, scaled, the statement whole, the picture and the icons scaled"
