#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The Windows zip is the same to the byte made on any filesystem, in any zone, with any umask:
# CPack packs it again from the build folder, once in a folder on the build's filesystem and
# once on another kind (a tmpfs where the build is on disk, or the reverse), which lists folders
# in another order, in a zone far from UTC and with a umask that hides the files from others.
# Unpacked, that zip gives anyone the right to read each file and to run the program.
# usage: same-zip-anywhere-test.sh BUILD-DIR
set -euo pipefail
build=$(realpath "${1:?usage: same-zip-anywhere-test.sh BUILD-DIR}")
. "$(dirname "${BASH_SOURCE[0]}")/../support/script-test.sh"
say_failures same-zip-anywhere-test
. "$build/build-facts.env"

other=$(other_filesystem "$build")
[ -n "$other" ] ||
    echo "same-zip-anywhere-test: no filesystem of another kind than $(stat -f -c %T "$build") with room; both packed on it"
here=$(mktemp -d "$build/same-zip-anywhere.XXXXXX")
there=$(mktemp -d "${other:-$build}/quarnix7-zip.XXXXXX")
trap 'rm -rf "$here" "$there"' EXIT
pack() {
    local folder=$1
    cpack -B "$folder" --config "$build/CPackConfig.cmake" >"$folder.log" 2>&1 ||
        { cat "$folder.log" >&2; echo "same-zip-anywhere-test: cpack failed in $folder" >&2; exit 1; }
    rm -f "$folder.log"
}
(umask 022 && TZ=UTC pack "$here")
(umask 077 && TZ=Pacific/Kiritimati pack "$there")
if ! cmp -s "$here/$QUARNIX_WINDOWS_ZIP" "$there/$QUARNIX_WINDOWS_ZIP"; then
    diffoscope "$here/$QUARNIX_WINDOWS_ZIP" "$there/$QUARNIX_WINDOWS_ZIP" >&2 || true
    echo "same-zip-anywhere-test: $QUARNIX_WINDOWS_ZIP differs made on $(stat -f -c %T "$here") in UTC with umask 022 and on $(stat -f -c %T "$there") at UTC+14 with umask 077" >&2
    exit 1
fi
# Unpacked by a user of the usual umask, whom unzip gives each member's stored mode.
mkdir "$there/unpacked"
(umask 022 && unzip -q "$there/$QUARNIX_WINDOWS_ZIP" -d "$there/unpacked")
modes=$(cd "$there/unpacked" && find . -mindepth 1 ! \( -type d -perm 0755 \) ! \( -type f \( -perm 0644 -o -perm 0755 \) \) -printf '%m %p\n')
[ -z "$modes" ] || { echo "same-zip-anywhere-test: unpacked with other modes than 0755 for folders and 0644 or 0755 for files: $modes" >&2; exit 1; }
program=$(find "$there/unpacked" -name quarnix7.exe -perm 0755)
[ -n "$program" ] || { echo "same-zip-anywhere-test: quarnix7.exe is not unpacked as a program anyone may run" >&2; exit 1; }
echo "same-zip-anywhere-test: $QUARNIX_WINDOWS_ZIP the same made in two zones with two umasks, on $(stat -f -c %T "$here") and on $(stat -f -c %T "$there")"
