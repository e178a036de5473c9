#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Unpacks the Windows zip into an empty folder and starts the program from there under wine, in
# a fresh wine prefix and with nothing else on its library path; checks its window, does both
# presses with the keyboard and counts the lines the two lists then show; closes it as a user
# would. Then does it all again where the system has no Liberation face, as on Windows, and
# expects the same pixels: the program brings its own. Run it on an X server with a window
# manager whose home is private (tools/harness/with-x).
# usage: zip-test.sh ZIP
set -euo pipefail
zip=${1:?usage: zip-test.sh ZIP}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
. "$here/session.sh"
end_at_failure zip-test
trap end_all EXIT
say_failures zip-test

mkdir "$work/unpacked"
(cd "$work/unpacked" && python3 -m zipfile -e "$zip" .)
program=$(find "$work/unpacked" -name quarnix7.exe)
[ -n "$program" ] || fail "the zip holds no quarnix7.exe"
export WINEDEBUG=-all
unset WINEPATH

session host-fonts "$(dirname "$program")" env WINEPREFIX="$work/host-fonts-prefix" wine ./quarnix7.exe
# Fonts as Windows has them: none of the Liberation faces, which wine would take from the host.
mkdir "$work/fontconfig-cache"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
CONF
# Read whole first: a grep of what a failing fc-list did not print would find no Liberation.
faces=$(FONTCONFIG_FILE=$work/fonts.conf fc-list) && [ -n "$faces" ] ||
    fail "fc-list lists no face of the font configuration without Liberation: $faces"
! grep -qi liberation <<<"$faces" || fail "the font configuration without Liberation still has it"
session no-liberation "$(dirname "$program")" env WINEPREFIX="$work/no-liberation-prefix" \
    FONTCONFIG_FILE="$work/fonts.conf" wine ./quarnix7.exe
/usr/bin/python3 "$here/same-pixels.py" "$work/host-fonts.xwd" "$work/no-liberation.xwd" >&2 ||
    fail "without the host's Liberation faces the window looks otherwise"
echo "zip-test: $(basename "$zip") unpacked alone; window 630x355; both presses: $shown lines;" \
    "closed, exit 0; the same pixels without the host's Liberation faces"
