#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tools/harness/in-debian runs its command on the project's files as they are now, committed or not,
# run after run: a second run takes a file changed since the first (also one of the same size
# and date), a file new since, and drops a file gone since, keeping the build folder. The system
# is one of the test's own in the cache, marked complete, so nothing is downloaded: a shell and
# env with their libraries, from this machine. Needs root, as tools/harness/in-debian does.
# usage: in-debian-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: in-debian-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures in-debian-test
[ "$(id -u)" -eq 0 ] || cannot_run in-debian-test "tools/harness/in-debian needs root"
count_failures in-debian-test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
system=$work/cache/debian-fixture
mkdir -p "$system/usr/bin" "$system/usr/lib" "$system/proc" "$system/sys" "$system/dev" \
    "$system/tmp" "$system/run" "$system/root"
ln -s usr/bin "$system/bin"
ln -s usr/lib "$system/lib"
[ -d /lib64 ] && mkdir -p "$system/usr/lib64" && ln -s usr/lib64 "$system/lib64"
for program in /bin/sh /usr/bin/env; do
    cp -L "$program" "$system$program"
    for library in $(ldd "$program" | grep -o '/[^ ]*'); do
        mkdir -p "$system$(dirname "$library")"
        cp -L "$library" "$system$library"
    done
done
touch "$system/.complete"

# The project: a git checkout with the tool itself, a file that will change, one that will go,
# and a build folder the runs keep.
project=$work/project
mkdir -p "$project/tools/harness" "$project/build"
cp "$source/tools/harness/in-debian" "$project/tools/harness/"
echo "first" >"$project/changing"
echo "going" >"$project/going"
echo "built" >"$project/build/kept"
printf '/build/\n' >"$project/.gitignore"
git -C "$project" init -q
git -C "$project" add -A
git -C "$project" -c user.name=test -c user.email=test@quarnix.invalid commit -qm fixture
run() {
    QUARNIX_CACHE=$work/cache "$project/tools/harness/in-debian" fixture sh -c 'echo ran in "$PWD"' \
        >"$work/said" 2>&1 || fail "tools/harness/in-debian failed: $(cat "$work/said")"
    grep -q "ran in /root/quarnix7" "$work/said" || fail "the command did not run in the copy: $(cat "$work/said")"
}
run
copy=$system/root/quarnix7
mkdir -p "$copy/build"
echo "built in the system" >"$copy/build/kept"
# Changed as a second edit may leave it: the same size and date.
touch -r "$project/changing" "$work/date"
echo "again" >"$project/changing"
touch -r "$work/date" "$project/changing"
rm "$project/going"
echo "new" >"$project/new"
run
while read -r file expected; do
    found=$(cat "$copy/$file" 2>/dev/null || echo "(none)")
    [ "$found" = "$expected" ] || fail "after the second run the copy's $file holds '$found', not '$expected'"
done <<'FILES'
changing again
going (none)
new new
build/kept built in the system
FILES

# ctest's parallel level is passed on only where one is given: an empty one is ctest 3.29's
# (Debian 13's) word for every test at once, and tools/dev passes it empty when it is unset.
for level in unset "" 3; do
    if [ "$level" = unset ]; then
        given=(env -u CTEST_PARALLEL_LEVEL) expected= named=unset
    else
        given=(env CTEST_PARALLEL_LEVEL="$level") expected=${level:+CTEST_PARALLEL_LEVEL=$level} named="'$level'"
    fi
    said=$("${given[@]}" QUARNIX_CACHE="$work/cache" "$project/tools/harness/in-debian" fixture env 2>&1) ||
        fail "with CTEST_PARALLEL_LEVEL $named, tools/harness/in-debian failed: $said"
    seen=$(sed -n '/^CTEST_PARALLEL_LEVEL=/p' <<<"$said")
    [ "$seen" = "$expected" ] ||
        fail "with CTEST_PARALLEL_LEVEL $named, the command saw '${seen:-no level}', not '${expected:-no level}'"
done
[ "$failures" -eq 0 ] && echo "in-debian-test: a second run takes what changed, what is new and drops what went, keeping the build; ctest's parallel level passed on only where one is given"
[ "$failures" -eq 0 ] || exit 1
