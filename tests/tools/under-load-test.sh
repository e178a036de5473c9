#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tools/harness/under-load's verdict, with stand-ins for ctest (passing or failing the runs
# $CTEST_FAILS names), Xvfb and nproc in a copy of the project of its own: every failed run
# counted and shown with the tests that failed in it, the status 1 where any failed and 0 where
# none did, each run's log kept, and no load left running after it.
# usage: under-load-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: under-load-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures under-load-test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count_failures under-load-test

mkdir -p "$work/project/tools/harness" "$work/project/build/dev" "$work/bin"
cp "$source/tools/harness/under-load" "$work/project/tools/harness/"
: >"$work/project/build/dev/CTestTestfile.cmake"
# The Nth call of ctest is run N; it fails where $CTEST_FAILS names N, as ctest does.
cat >"$work/bin/ctest" <<'CTEST'
#!/usr/bin/env bash
echo x >>"$CTEST_CALLS"
run=$(wc -l <"$CTEST_CALLS")
if [[ " $CTEST_FAILS " == *" $run "* ]]; then
    printf '50%% tests passed, 1 tests failed out of 2\n\nThe following tests FAILED:\n\t  7 - window.run%s (Failed)\n' "$run"
    exit 8
fi
echo "100% tests passed, 0 tests failed out of 2"
CTEST
printf '#!/bin/sh\nexec sleep 30\n' >"$work/bin/Xvfb"
printf '#!/bin/sh\necho 2\n' >"$work/bin/nproc"
chmod +x "$work/bin/"*

# runs, the runs that fail, then the status and the count under-load must say
cases="3|2|1|1 of 3 runs failed
3|1 3|1|2 of 3 runs failed
2||0|all 2 runs passed
1|1|1|1 of 1 runs failed"
while IFS='|' read -r runs failing expected_status expected_count; do
    rm -f "$work/calls" "$work/project/build/dev/under-load-"*
    status=0
    said=$(UNDER_LOAD_TEST=$work CTEST_CALLS=$work/calls CTEST_FAILS=$failing PATH=$work/bin:$PATH \
        "$work/project/tools/harness/under-load" "$runs" -j2 2>&1) || status=$?
    what="$runs runs, $failing failing"
    [ "$status" -eq "$expected_status" ] || fail "$what: status $status, not $expected_status: $said"
    grep -qx "under-load: $expected_count" <<<"$said" || fail "$what: does not say '$expected_count': $said"
    for run in $failing; do
        grep -q "window.run$run (Failed)" <<<"$said" || fail "$what: does not show run $run's failed test: $said"
    done
    for run in $(seq "$runs"); do
        [ -s "$work/project/build/dev/under-load-$run.log" ] || fail "$what: run $run's log is not kept"
    done
    [ "$(wc -l <"$work/calls")" -eq "$runs" ] || fail "$what: ctest ran $(wc -l <"$work/calls") times"
    # Its busy loops and X servers end with it: any process of its environment is left over.
    left=$(grep -lzx "UNDER_LOAD_TEST=$work" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | paste -sd, || true)
    if [ -n "$left" ]; then
        fail "$what: left running: $(ps -o pid=,args= -p "$left")"
        kill ${left//,/ } 2>/dev/null || true
    fi
done <<<"$cases"

[ "$failures" -eq 0 ] && echo "under-load-test: failed runs counted and shown, the status said, nothing left running"
[ "$failures" -eq 0 ] || exit 1
