#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The debug symbols' package (quarnix7-dbgsym, which debhelper makes beside the package) turns a
# backtrace of the installed program back into the program's own functions and source lines:
# gdb stops the program, installed from the package, in a Qt function the window's constructor
# calls, and its backtrace names TForm1's constructor and main with their files and lines when
# the debug symbols are there, and none of them when they are not (the program is stripped).
# The packages are unpacked into a folder of the test's own, whose usr/lib/debug is gdb's
# debug-file-directory, as /usr/lib/debug is once the package is installed.
# usage: dbgsym-test.sh DEB DBGSYM-DEB
set -euo pipefail
deb=${1:?usage: dbgsym-test.sh DEB DBGSYM-DEB}
dbgsym=${2:?usage: dbgsym-test.sh DEB DBGSYM-DEB}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
say_failures dbgsym-test
count_failures dbgsym-test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$deb" "$dbgsym"; do
    [ -f "$file" ] || { echo "dbgsym-test: there is no $file" >&2; exit 1; }
done
field() { dpkg-deb -f "$dbgsym" "$1"; }
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
[ "$(field Package)" = "$package-dbgsym" ] || fail "the debug symbols' package is $(field Package)"
[ "$(field Depends)" = "$package (= $version)" ] ||
    fail "the debug symbols' package depends on $(field Depends), not on $package (= $version)"

dpkg-deb -x "$deb" "$work/root"
program=$(find "$work/root/usr/games" -type f -name "$package")
dpkg-deb -x "$dbgsym" "$work/with"
mkdir "$work/without"

# backtrace DEBUG-FOLDER: gdb's backtrace of the program stopped in the window's constructor,
# on Qt's offscreen platform, with no home or network of the user's.
backtrace() {
    HOME=$work XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen DEBUGINFOD_URLS= \
        timeout "$(allowance 120)" gdb -batch -nx -iex "set debug-file-directory $1" \
        -iex "set debuginfod enabled off" -ex "set breakpoint pending on" \
        -ex "break QWidget::setBackgroundRole" -ex run -ex bt -ex kill "$program" 2>&1
}
with=$(backtrace "$work/with/usr/lib/debug")
without=$(backtrace "$work/without")
for frame in 'TForm1::TForm1 (.*) at \./ui/U_Quarnix7\.cpp:[0-9]+' 'main (.*) at \./ui/Quarnix7\.cpp:[0-9]+'; do
    grep -Eq "^#[0-9]+ .* in $frame\$" <<<"$with" ||
        fail "with the debug symbols, no frame of $frame in gdb's backtrace:
$with"
done
! grep -E 'TForm1| in main \(|\.cpp:' <<<"$without" >&2 ||
    fail "without the debug symbols, gdb's backtrace names the program's own functions or files"
grep -Eq '^#[0-9]+ .* in \?\? \(\)$' <<<"$without" ||
    fail "without the debug symbols, gdb's backtrace has no unnamed frame of the program:
$without"
[ "$failures" -eq 0 ] || exit 1
echo "dbgsym-test: with $(basename "$dbgsym"), gdb names TForm1::TForm1 and main with their source lines; without it, neither"
