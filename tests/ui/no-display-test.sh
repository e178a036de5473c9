#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Where the program cannot open a window, it must say why in a line or two on standard error,
# print nothing on standard output and fail without a core dump.
set -uo pipefail
program=${1:?usage: no-display-test.sh PATH-TO-quarnix7}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home"

failures=0
# expect LINES TEXT ENV...: run the program under ENV; stderr must be LINES lines, the first
# starting with "quarnix7: cannot open a window: TEXT", a second naming the platform plugins
# there are.
expect() {
    local lines=$1 text=$2
    shift 2
    # A home of its own: fontconfig, for one, writes its cache there.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CACHE_HOME HOME="$work/home" \
        XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$program" >"$work/out" 2>"$work/err" </dev/null
    local status=$? problem=
    if [ "$status" -eq 0 ]; then problem="exit status 0"
    elif [ "$status" -ge 128 ]; then problem="ended by signal $((status - 128))"
    elif [ -s "$work/out" ]; then problem="wrote to standard output"
    elif [ "$(grep -c . "$work/err")" -ne "$lines" ]; then problem="not $lines lines"
    elif ! head -n1 "$work/err" | grep -qF "quarnix7: cannot open a window: $text"; then
        problem="does not say: $text"
    elif [ "$lines" -eq 2 ] && ! sed -n 2p "$work/err" | grep -q "^quarnix7: Available platform plugins are: .*xcb"; then
        problem="does not name the platform plugins there are"
    fi
    if [ -n "$problem" ]; then
        echo "no-display-test: with $*: $problem:" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "no-display-test: with $*: exit $status: $(head -n1 "$work/err")"
    fi
}

expect 1 "Quarnix #7 needs a desktop session" LANG=C.UTF-8
expect 1 "Quarnix #7 needs a desktop session" QT_QPA_PLATFORM=xcb
# Each of the others names the cause as Qt found it; only a plugin that is not there brings the
# list of those that are.
expect 1 "could not connect to display :99" DISPLAY=:99
expect 1 "Failed to create wl_display" WAYLAND_DISPLAY=no-such-socket QT_QPA_PLATFORM=wayland
expect 2 'Could not find the Qt platform plugin "nosuchplatform"' DISPLAY=:99 \
    QT_QPA_PLATFORM=nosuchplatform
# This one used to abort once the application had started, when the window was made.
expect 1 "Failed to open framebuffer /nonexistent" DISPLAY=:99 QT_QPA_PLATFORM=linuxfb:fb=/nonexistent
[ "$failures" -eq 0 ]
