#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# What the project gives debhelper (debian/rules, debian/control, and tools/release/build-deb,
# which runs dpkg-buildpackage) makes a package with the modes and owners of Debian's own,
# whoever builds it: folders and programs 0755, other files 0644, every owner root, when built
# under umask 002 (folders group-writable) and 077 (nothing for others) by an ordinary user
# (nobody, when the test runs as root). The package is built from a small source tree of the
# test's own around the project's debian/ folder, whose install makes a folder and a file with
# the modes the umask gives, as a build does.
# usage: deb-modes-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: deb-modes-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures deb-modes-test
count_failures deb-modes-test

as_packer() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}
# A folder the packer can enter and write in: TMPDIR's, unless it is inside one only its owner
# may enter (root's home, or a mktemp -d folder), where the first of the usual ones it can.
work=
for base in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
    [ -d "$base" ] || continue
    work=$(mktemp -d "$base/deb-modes-test.XXXXXX")
    chmod 755 "$work"
    mkdir -m 777 "$work/try"
    as_packer test -w "$work/try" && break
    rm -rf "$work"
    work=
done
[ -n "$work" ] || { echo "deb-modes-test: $(as_packer id -un) can enter none of ${TMPDIR:-/tmp}, /tmp, /var/tmp, /dev/shm to build in" >&2; exit 1; }
trap 'rm -rf "$work"' EXIT
[ "${work%/*}" = "${TMPDIR:-/tmp}" ] ||
    echo "deb-modes-test: $(as_packer id -un) cannot enter ${TMPDIR:-/tmp}: building in ${work%/*}"

# A builder without fakeroot, where the package must build all the same, as its control file's
# Rules-Requires-Root: no says: dpkg-buildpackage would run a build that asks for root through
# the fakeroot it finds first in PATH, this one.
mkdir "$work/bin"
printf '#!/bin/sh\necho "fakeroot $*: the build asked for root" >&2\nexit 1\n' >"$work/bin/fakeroot"
chmod 755 "$work/bin" "$work/bin/fakeroot"

# The small source tree: the project's packaging, and an install of its own.
fixture=$work/fixture
mkdir -p "$fixture/tools/release"
cp -r "$source/debian" "$fixture/"
rm -rf "$fixture/debian/.debhelper" "$fixture/debian/quarnix7" "$fixture/debian/files"
cp "$source/tools/release/build-deb" "$fixture/tools/release/"
printf '#!/bin/sh\n' >"$fixture/quarnix7"
chmod 755 "$fixture/quarnix7"
cat >"$fixture/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(quarnix7 LANGUAGES NONE)
include(GNUInstallDirs)
set(QUARNIX_PACKAGES build/packages)
file(WRITE ${PROJECT_BINARY_DIR}/build-facts.env "QUARNIX_PACKAGES='${QUARNIX_PACKAGES}'\n")
install(PROGRAMS quarnix7 DESTINATION ${CMAKE_INSTALL_BINDIR})
# A folder and a file made with the umask's modes, where install(FILES) would set the file's.
install(CODE "file(WRITE \$ENV{DESTDIR}${CMAKE_INSTALL_FULL_DOCDIR}/copyright \"a copyright\\n\")")
CMAKE
chmod -R a+rX "$fixture"

for mask in 002 077; do
    folder=$work/$mask
    mkdir -m 777 "$folder"
    # shellcheck disable=SC2016
    as_packer env HOME="$folder" TMPDIR="$folder" PATH="$work/bin:$PATH" sh -c 'umask "$1" && cd "$2" && cp -r ../fixture tree && cd tree &&
        tools/release/build-deb' sh "$mask" "$folder" >"$folder/said" 2>&1 ||
        { fail "umask $mask: the package build failed: $(tail -n 20 "$folder/said")"; continue; }
    deb=$(echo "$folder"/tree/build/packages/quarnix7_*.deb)
    [ -f "$deb" ] || { fail "umask $mask: no package was built: $(ls "$folder/tree/build/packages")"; continue; }
    listing=$(dpkg-deb -c "$deb")
    other=$(awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
        ($1 ~ /^-/ && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 == "./usr/games/quarnix7"))' <<<"$listing")
    [ -z "$other" ] || fail "built by $(as_packer id -un) under umask $mask, entries of other owners than root or other modes than 0755 for folders and programs and 0644 for files:
$other"
    grep -q '^-rwxr-xr-x root/root .* \./usr/games/quarnix7$' <<<"$listing" ||
        fail "umask $mask: the program is not 0755: $listing"
    grep -q ' \./usr/share/doc/quarnix7/copyright$' <<<"$listing" ||
        fail "umask $mask: the file made with the umask's modes is not in the package: $listing"
done
[ "$failures" -eq 0 ] || exit 1
echo "deb-modes-test: built by $(as_packer id -un) under umasks 002 and 077, every entry root's, of Debian's modes"
