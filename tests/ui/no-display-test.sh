#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Without a display the program must say so in one line and fail without a core dump.
set -uo pipefail
program=${1:?usage: no-display-test.sh PATH-TO-quarnix7}

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$errors" </dev/null
status=$?

fail() { echo "no-display-test: $*" >&2; cat "$errors" >&2; exit 1; }
[ "$status" -ne 0 ] || fail "exit status 0 without a display"
[ "$status" -lt 128 ] || fail "ended by signal $((status - 128))"
[ "$(grep -c . "$errors")" -eq 1 ] || fail "expected one line on stderr"
grep -q "needs a desktop session" "$errors" || fail "the line does not say a desktop session is needed"
echo "no-display-test: exit $status, one line: $(cat "$errors")"
