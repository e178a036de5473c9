#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The shell tests' shared helpers (tests/support/script-test.sh), each run as a test runs it:
# library_search_paths over small programs of the test's own, built with the machine's cc (one
# naming no path, one an old-style RPATH, one a RUNPATH), a second file, a missing one, one
# that is no ELF and one cut short, which readelf reads with an error and status 0; the command
# packaging.no_library_search_path runs, as ctest holds it, over the same files; end_at_failure
# and count_failures. It keeps its own tally rather than count_failures': a fault in that would
# otherwise hide its own failure.
# usage: script-support-test.sh SOURCE-DIR BUILD-DIR
set -uo pipefail
source=${1:?usage: script-support-test.sh SOURCE-DIR BUILD-DIR}
build=${2:?usage: script-support-test.sh SOURCE-DIR BUILD-DIR}
support=$source/tests/support/script-test.sh
. "$support"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrong=0
wrong() {
    echo "script-support-test: $*" >&2
    wrong=$((wrong + 1))
}

printf 'int main(void) { return 0; }\n' >"$work/main.c"
cc -o "$work/plain" "$work/main.c" &&
    cc -o "$work/rpath" "$work/main.c" -Wl,--disable-new-dtags,-rpath,/opt/old-style &&
    cc -o "$work/runpath" "$work/main.c" -Wl,--enable-new-dtags,-rpath,/opt/new-style ||
    { echo "script-support-test: cc could not build the fixtures" >&2; exit 1; }
head -c 2000 "$work/plain" >"$work/truncated"
echo "not a program" >"$work/text"

# Each case: what library_search_paths is given (the fixtures' names), and what it must do:
# "none" (status 0, no paths), "fails" (non-zero, with readelf's words), or the path it must
# name.
while read -r expected files; do
    # shellcheck disable=SC2086
    set -- $files
    output=$(cd "$work" && library_search_paths "$@" 2>"$work/stderr")
    status=$?
    case "$expected" in
    none)
        [ "$status" -eq 0 ] && [ -z "$output" ] ||
            wrong "library_search_paths $files: status $status, paths '$output', not 0 and none ($(cat "$work/stderr"))" ;;
    fails)
        [ "$status" -ne 0 ] ||
            wrong "library_search_paths $files: status 0 (paths '$output'), where readelf cannot read them"
        grep -q 'readelf' "$work/stderr" ||
            wrong "library_search_paths $files: failed without readelf's words: '$(cat "$work/stderr")'" ;;
    *)
        [ "$status" -eq 0 ] && grep -qF "[$expected]" <<<"$output" ||
            wrong "library_search_paths $files: status $status, paths '$output', not $expected" ;;
    esac
done <<'EOF'
none plain
none plain plain
/opt/old-style rpath
/opt/new-style runpath
/opt/old-style plain rpath
/opt/new-style plain plain runpath
fails missing
fails plain missing
fails text
fails truncated
fails plain truncated
EOF

# packaging.no_library_search_path's own command, as ctest runs it, with the fixtures in place
# of the build's programs: it passes only where no file names a path and readelf read them all.
if command -v ctest >/dev/null && [ -f "$build/CTestTestfile.cmake" ]; then
    mapfile -d '' -t command < <(cd "$build" && ctest --show-only=json-v1 -R '^packaging\.no_library_search_path$' |
        python3 -c 'import json, sys
tests = json.load(sys.stdin)["tests"]
for word in tests[0]["command"] if tests else []: print(word, end="\0")')
    if [ "${#command[@]}" -lt 4 ]; then
        wrong "ctest in $build holds no packaging.no_library_search_path command: '${command[*]}'"
    else
        # bash -c SCRIPT script-test.sh PROGRAMS...: the programs are what follows the helpers.
        for case in "0 plain" "0 plain plain" "1 rpath" "1 plain runpath" "1 missing" "1 plain truncated"; do
            read -r expected files <<<"$case"
            # shellcheck disable=SC2086
            (cd "$work" && "${command[@]:0:4}" $files) >/dev/null 2>"$work/stderr"
            status=$?
            [ "$((status != 0))" -eq "$expected" ] ||
                wrong "packaging.no_library_search_path over $files: status $status ($(tr '\n' ' ' <"$work/stderr"))"
        done
    fi
else
    wrong "no ctest or no configured build in $build to take packaging.no_library_search_path from"
fi

# end_at_failure: fail() says what failed as the test's name, and ends the test with status 1
# then and there, whatever follows it.
output=$(bash -c '. "$0"; end_at_failure a-test; fail "the answer is 998"; echo went on' "$support" 2>"$work/stderr")
status=$?
[ "$status" -eq 1 ] || wrong "end_at_failure: a test that failed ended with status $status, not 1"
[ -z "$output" ] || wrong "end_at_failure: the test went on past fail(): '$output'"
[ "$(cat "$work/stderr")" = "a-test: the answer is 998" ] ||
    wrong "end_at_failure: fail() said '$(cat "$work/stderr")', not 'a-test: the answer is 998'"

# count_failures: fail() says each failure as the test's name, goes on, and counts each; the
# test then ends saying how many, with status 1.
output=$(bash -c '. "$0"; count_failures a-test; echo "$failures"; fail one; fail two; echo "went on $failures"' \
    "$support" 2>"$work/stderr")
status=$?
[ "$output" = "0"$'\n'"went on 2" ] ||
    wrong "count_failures: the test printed '$output', not 0 failures, then 'went on 2' after two"
[ "$(cat "$work/stderr")" = "a-test: one"$'\n'"a-test: two"$'\n'"a-test: 2 case(s) failed" ] ||
    wrong "count_failures: fail() said '$(cat "$work/stderr")', not 'a-test: one' and 'a-test: two', then that 2 failed"
[ "$status" -eq 1 ] || wrong "count_failures: a test with two failures ended with status $status, not 1"

[ "$wrong" -eq 0 ] || { echo "script-support-test: $wrong cases failed" >&2; exit 1; }
echo "script-support-test: every case passed"
