#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The Windows zip is the same to the byte staged on any filesystem: CPack packs it again from the
# build folder, once in a folder on the build's filesystem and once on another kind (a tmpfs
# where the build is on disk, or the reverse), which lists folders in another order.
# usage: zip-filesystems-test.sh BUILD-DIR
set -euo pipefail
build=$(realpath "${1:?usage: zip-filesystems-test.sh BUILD-DIR}")
. "$(dirname "${BASH_SOURCE[0]}")/../support/script-test.sh"
say_failures zip-filesystems-test
. "$build/build-facts.env"

other=$(other_filesystem "$build")
if [ -z "$other" ]; then
    echo "zip-filesystems-test: no filesystem of another kind than $(stat -f -c %T "$build") with room; nothing to compare"
    exit 0
fi
here=$(mktemp -d "$build/zip-filesystems.XXXXXX")
there=$(mktemp -d "$other/quarnix7-zip.XXXXXX")
trap 'rm -rf "$here" "$there"' EXIT
for folder in "$here" "$there"; do
    cpack -B "$folder" --config "$build/CPackConfig.cmake" >"$folder.log" 2>&1 ||
        { cat "$folder.log" >&2; echo "zip-filesystems-test: cpack failed in $folder" >&2; exit 1; }
    rm -f "$folder.log"
done
if ! cmp -s "$here/$QUARNIX_WINDOWS_ZIP" "$there/$QUARNIX_WINDOWS_ZIP"; then
    diff <(python3 -m zipfile -l "$here/$QUARNIX_WINDOWS_ZIP") <(python3 -m zipfile -l "$there/$QUARNIX_WINDOWS_ZIP") | head -n 20 >&2 || true
    echo "zip-filesystems-test: $QUARNIX_WINDOWS_ZIP differs staged on $(stat -f -c %T "$here") and on $(stat -f -c %T "$there")" >&2
    exit 1
fi
echo "zip-filesystems-test: $QUARNIX_WINDOWS_ZIP the same staged on $(stat -f -c %T "$here") and on $(stat -f -c %T "$there")"
