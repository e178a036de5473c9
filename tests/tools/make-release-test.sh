#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The release builds the arm64 package beside the rest, for most of an hour under emulation:
# when the rest fails, the release must end at once with its reason, and take the arm64 build,
# with whatever it started, with it. Runs tools/release/make-release in a small checkout whose
# tools/dev and cmake stand in for the builds.
# usage: make-release-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: make-release-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures make-release-test
end_at_failure make-release-test

work=$(mktemp -d)
# What a failed test leaves running, ended with it.
trap 'kill $(cat "$work"/arm64 "$work"/arm64-child 2>/dev/null) 2>/dev/null || true; rm -rf "$work"' EXIT
project=$work/project
mkdir -p "$project/tools/release" "$work/bin"
cp "$source/tools/release/make-release" "$project/tools/release/"
# The arm64 build starts a child of its own, as in-debian's chroot does, and runs on; the
# amd64 build fails once the arm64 one is under way.
cat >"$project/tools/dev" <<DEV
#!/usr/bin/env bash
case \$1 in
package-arm64) sleep 600 & echo \$! >"$work/arm64-child"; echo \$\$ >"$work/arm64"; wait ;;
package) until [ -s "$work/arm64-child" ]; do sleep 0.1; done; echo "the amd64 build failed here" >&2; exit 1 ;;
esac
DEV
chmod +x "$project/tools/dev"
cat >"$work/bin/cmake" <<'CMAKE'
#!/bin/sh
mkdir -p build/run
printf 'QUARNIX_VERSION=1.0.0\n' >build/run/build-facts.env
CMAKE
chmod +x "$work/bin/cmake"
printf 'build/\n' >"$project/.gitignore"
git -C "$project" init -q
git -C "$project" add .
git -C "$project" -c user.name=test -c user.email=test@example.invalid commit -qm fixture

status=0
PATH=$work/bin:$PATH timeout "$(allowance 60)" "$project/tools/release/make-release" \
    >"$work/out" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
    fail "the release ended with status $status when the amd64 build failed: $(cat "$work/out")"
grep -q "the build in $project failed" "$work/out" ||
    fail "the release did not say the build failed: $(cat "$work/out")"
gone() { ! kill -0 "$1" 2>/dev/null; }
for what in arm64 arm64-child; do
    pid=$(cat "$work/$what")
    deadline=$((SECONDS + $(allowance 10)))
    until gone "$pid" || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    gone "$pid" || fail "the arm64 build's process $pid ($what) runs on after the release failed"
done
echo "make-release-test: a failed build ends the release at once, saying so, with the arm64 build and its child"
