#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The cache of Qt for Windows (tools/windows/build-qt-windows): its key changes with each version it is
# built from (Qt's and each package's that shapes its bytes, as dpkg-query gives them, here a
# stand-in's), so that another toolchain never takes a Qt built by this one; and a build finds
# a key another build holds and waits for it, not building the same folder at once; and a
# release's Corresponding Source is refused where it or the toolchain are other versions, and
# taken, saying so, where only what makes Qt's MIME database is; and the changes to Qt it holds
# are part of the key.
# usage: qt-cache-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: qt-cache-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures qt-cache-test
build_qt=$source/tools/windows/build-qt-windows

work=$(mktemp -d)
build= holder= sleeper=
trap 'kill "$build" $holder $sleeper 2>/dev/null || true; rm -rf "$work"' EXIT
count_failures qt-cache-test

# A dpkg-query that answers -W -f=FORMAT PACKAGE... from the table in $VERSIONS.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'QUERY'
#!/usr/bin/env bash
format= packages=()
for argument; do
    case $argument in
    -W) ;;
    -f=*) format=${argument#-f=} ;;
    *) packages+=("$argument") ;;
    esac
done
for package in "${packages[@]}"; do
    version=$(awk -v package="$package" '$1 == package { print $2 }' "$VERSIONS")
    [ -n "$version" ] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
    line=${format//'${Package}'/$package}
    printf '%b' "${line//'${Version}'/$version}"
done
QUERY
chmod +x "$work/bin/dpkg-query"
cat >"$work/versions" <<'VERSIONS'
qt6-base-dev 6.4.2+dfsg-10
g++-mingw-w64-x86-64-posix 12.2.0-14+25.2
gcc-mingw-w64-x86-64-posix 12.2.0-14+25.2
binutils-mingw-w64-x86-64 2.40-2+10.3
mingw-w64-x86-64-dev 10.0.0-3
qt6-base-dev-tools 6.4.2+dfsg-10
xmlstarlet 1.6.1-3
libxml2 2.9.14+dfsg-1.3~deb12u1
perl 5.36.0-7+deb12u1
zlib1g 1:1.2.13.dfsg-1
VERSIONS
prefix_with() { VERSIONS=$1 PATH=$work/bin:$PATH "$build_qt" --prefix "$work/cache"; }

base=$(prefix_with "$work/versions")
[ "$(prefix_with "$work/versions")" = "$base" ] || fail "the same versions give two folders"
# Each package of the table in turn at another version, the others as they were.
while read -r package version; do
    awk -v package="$package" '$1 == package { $2 = $2 "+1" } { print }' "$work/versions" >"$work/changed"
    [ "$(prefix_with "$work/changed")" != "$base" ] ||
        fail "$package $version+1 shares the folder $base with the versions before"
done <"$work/versions"

# A built Qt in the cache, whose lock another build holds: a process of this script's that stays
# alive while it holds it, as a build does, so that /proc/locks shows the lock and what waits
# for it whatever pid namespace its /proc belongs to (one whose holder has ended shows in none
# but the first). Both are known by the lock's device and inode, which no other file has.
mkdir -p "$base"
touch "$base/.complete"
lock=$work/cache/qt-${base##*-}.lock
: >"$lock"
file=$(stat -c '%Hd %Ld %i' "$lock" | { read -r major minor inode; printf '%02x:%02x:%s' "$major" "$minor" "$inode"; })
flock -o "$lock" sleep 600 &
holder=$!
locked() { grep -E "^[0-9]+: $1 *FLOCK .* $file " /proc/locks | grep -q .; }
deadline=$((SECONDS + $(allowance 60)))
until locked "" || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
locked "" || fail "the stand-in for another build did not take the lock in $(allowance 60) s"
VERSIONS=$work/versions PATH=$work/bin:$PATH "$build_qt" "$work/cache" >"$work/found" 2>&1 &
build=$!
# The build waits once /proc/locks has a request of it blocked ("->") on the lock.
deadline=$((SECONDS + $(allowance 60)))
until locked "->" || ! kill -0 "$build" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
    sleep 0.05
done
if ! kill -0 "$build" 2>/dev/null; then
    fail "a build of the key another build holds went on without waiting for it: $(cat "$work/found")"
elif ! locked "->"; then
    fail "a build of the key another build holds neither waited for its lock nor ended in $(allowance 60) s"
fi
sleeper=$(cat "/proc/$holder/task/$holder/children" 2>/dev/null || true)
kill "$holder" $sleeper 2>/dev/null || true
wait "$holder" 2>/dev/null || true
status=0
wait "$build" || status=$?
[ "$status" -eq 0 ] && [ "$(tail -n1 "$work/found")" = "$base" ] ||
    fail "once the other build let go, the build gave status $status and said: $(cat "$work/found")"

# Qt's source package from a release's Corresponding Source: taken only where it is the host's
# Qt version and the toolchain are the versions its BUILT-FROM.txt names.
corresponding() {
    rm -rf "$work/qt6-base" && mkdir "$work/qt6-base"
    printf 'Format: 3.0 (quilt)\nSource: qt6-base\nVersion: %s\n' "$1" >"$work/qt6-base/qt6-base_$1.dsc"
    printf 'Qt %s, built from ...\nwith these Debian packages, at these versions:\n' "$1" >"$work/qt6-base/BUILT-FROM.txt"
    awk 'NR > 1 { print "  " $0 }' "$work/versions" >>"$work/qt6-base/BUILT-FROM.txt"
    cp -r "$source/data/windows/qt-patches" "$work/qt6-base/patches"
}
from_corresponding() {
    VERSIONS=$work/versions PATH=$work/bin:$PATH "$build_qt" --source "$work/qt6-base" "$work/cache" 2>&1
}
corresponding 6.4.2+dfsg-10
said=$(from_corresponding) || fail "the matching Corresponding Source was refused: $said"
[ "$(tail -n1 <<<"$said")" = "$base" ] || fail "the matching Corresponding Source gave: $said"
# The changes to Qt are the Corresponding Source's own: without them, or with one changed by a
# byte, another Qt, in another folder.
folder_of_corresponding() {
    VERSIONS=$work/versions PATH=$work/bin:$PATH "$build_qt" --prefix --source "$work/qt6-base" "$work/cache" 2>&1
}
rm -r "$work/qt6-base/patches"
said=$(folder_of_corresponding) || fail "the Corresponding Source without changes to Qt was refused: $said"
[ "$(tail -n1 <<<"$said")" != "$base" ] || fail "Qt without the project's changes shares the folder $base with Qt with them"
corresponding 6.4.2+dfsg-10
change=$(sed -e '/^#/d' -e '/^ *$/d' "$work/qt6-base/patches/series" | head -n1)
sed -i '0,/^+/s/^+/+ /' "$work/qt6-base/patches/$change"
said=$(folder_of_corresponding) || fail "the Corresponding Source with a change changed was refused: $said"
[ "$(tail -n1 <<<"$said")" != "$base" ] || fail "a change to $change shares the folder $base with the change as the project has it"
corresponding 6.4.2+dfsg-11
! said=$(from_corresponding) || fail "qt6-base 6.4.2+dfsg-11 was taken with the host's Qt tools at 6.4.2+dfsg-10: $said"
grep -q "6.4.2+dfsg-11.*6.4.2+dfsg-10" <<<"$said" || fail "the refusal of another Qt does not name both versions: $said"
# Each package BUILT-FROM.txt names in turn at another version: one that shapes the code stops
# the build, saying which; one of what makes the MIME database is said, and the build goes on.
database_makers=" xmlstarlet libxml2 perl zlib1g "
while read -r package version; do
    [ "$package" != qt6-base-dev ] || continue
    corresponding 6.4.2+dfsg-10
    sed -i "s/^  $package .*/  $package $version+99/" "$work/qt6-base/BUILT-FROM.txt"
    status=0
    said=$(from_corresponding) || status=$?
    grep -qF "$package $version+99 (here: $version)" <<<"$said" ||
        fail "another $package than BUILT-FROM.txt names is not said: $said"
    if [[ $database_makers == *" $package "* ]]; then
        [ "$status" -eq 0 ] || fail "another $package than BUILT-FROM.txt names stopped the build: $said"
    else
        [ "$status" -ne 0 ] || fail "another $package than BUILT-FROM.txt names was taken: $said"
    fi
done <"$work/versions"

[ "$failures" -eq 0 ] && echo "qt-cache-test: a folder of its own for each version built from; a build waits for another of its key; a Corresponding Source of other versions refused, and its changes to Qt keyed"
[ "$failures" -eq 0 ] || exit 1
