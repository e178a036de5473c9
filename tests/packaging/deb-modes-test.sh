#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# What the Debian package holds is given the modes and owners of Debian's own packages
# (cmake/DebAsDpkgBuildsIt.cmake), whoever packs it: folders and programs 0755, other files
# 0644, every owner root, for a package CPack made under umask 002 (folders group-writable) and
# 077 (nothing for others), by an ordinary user (nobody, when the test runs as root). The
# package is a small one of the test's own, made as CPack makes one: with the modes the umask
# gave and the packer's owner.
# usage: deb-modes-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: deb-modes-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures deb-modes-test
count_failures deb-modes-test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Where the packer can reach it, as the source tree may be in a home of its own (root's).
chmod 755 "$work"
cp "$source/cmake/DebAsDpkgBuildsIt.cmake" "$work/"
as_packer() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}

for mask in 002 077; do
    folder=$work/$mask
    mkdir -m 777 "$folder"
    # shellcheck disable=SC2016
    as_packer env HOME="$folder" sh -c '
        umask "$1" && cd "$2"
        mkdir -p tree/DEBIAN tree/usr/games tree/usr/share/doc/quarnix7
        chmod 0755 tree/DEBIAN
        printf "Package: quarnix7\nVersion: 1\nArchitecture: all\nMaintainer: Test <test@quarnix.invalid>\nDescription: test\n" >tree/DEBIAN/control
        echo "a copyright" >tree/usr/share/doc/quarnix7/copyright
        printf "#!/bin/sh\n" >tree/usr/games/quarnix7
        chmod +x tree/usr/games/quarnix7
        dpkg-deb -b tree quarnix7.deb >/dev/null
        SOURCE_DATE_EPOCH=1 cmake -DCPACK_PACKAGE_FILES="$2/quarnix7.deb" -DCPACK_TOPLEVEL_DIRECTORY="$2" -P "$3"
    ' sh "$mask" "$folder" "$work/DebAsDpkgBuildsIt.cmake" >"$folder/said" 2>&1 ||
        { fail "umask $mask: packing failed: $(cat "$folder/said")"; continue; }
    listing=$(dpkg-deb -c "$folder/quarnix7.deb")
    other=$(awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
        ($1 ~ /^-/ && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 == "./usr/games/quarnix7"))' <<<"$listing")
    [ -z "$other" ] || fail "packed as $(as_packer id -un) under umask $mask, entries of other owners than root or other modes than 0755 for folders and programs and 0644 for files:
$other"
    grep -q '^-rwxr-xr-x root/root .* \./usr/games/quarnix7$' <<<"$listing" ||
        fail "umask $mask: the program is not 0755: $listing"
done
[ "$failures" -eq 0 ] || exit 1
echo "deb-modes-test: packed by $(as_packer id -un) under umasks 002 and 077, every entry root's, of Debian's modes"
