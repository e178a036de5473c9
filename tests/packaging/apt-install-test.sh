#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Installs a built Debian package with apt as its user would, on the system it runs on (a fresh
# minimal Debian, as root: tools/dev package-arm64 runs it in one), so that apt has to bring
# everything its Depends name; then starts the installed program on Qt's offscreen platform and
# waits until its window has painted the statement, and ends it there. The program must still
# be running then, and have said nothing of its own (its messages start "quarnix7:").
# usage: apt-install-test.sh DEB
set -euo pipefail
deb=$(realpath "${1:?usage: apt-install-test.sh DEB}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
end_at_failure apt-install-test
say_failures apt-install-test

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=

package=$(dpkg-deb -f "$deb" Package)
apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update failed"; }
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get cannot install $(basename "$deb")"; }
[ "$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$package")" = "installed $(dpkg-deb -f "$deb" Version)" ] ||
    fail "$package is not installed at the version of $(basename "$deb")"
program=$(dpkg -L "$package" | grep -x '/usr/games/[^/]*')
[ -x "$program" ] || fail "the package installs no program in /usr/games"

# The statement's first painting is what a user first sees of the window; Qt's text drawing
# debug line says it has happened.
QT_LOGGING_RULES="qt.text.drawing.debug=true" XDG_RUNTIME_DIR=$work "$program" -platform offscreen \
    >"$work/out" 2>"$work/err" &
pid=$!
deadline=$((SECONDS + $(allowance 60)))
until grep -q '^qt\.text\.drawing: drawFrame' "$work/err"; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/err" >&2; fail "$program ended before it painted its window"; }
    [ $SECONDS -lt $deadline ] || fail "$program painted no window in $(allowance 60) s"
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null || fail "$program ended once it had painted its window"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
[ ! -s "$work/out" ] || fail "wrote to standard output: $(head -c 200 "$work/out")"
! grep '^quarnix7:' "$work/err" >&2 || fail "the program said something was wrong"
echo "apt-install-test: apt installed $(basename "$deb") with what it depends on, and $program painted its window"
