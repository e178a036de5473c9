#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# REBUILD.txt's commands typed exactly as its reader would, in the folder a miniature
# Corresponding Source is unpacked in: Qt's source folder with its .dsc, the project's tarball
# whose tools/dev is a stand-in, and REBUILD.txt as the release writes it. apt-get is a stand-in
# too. The commands must unpack the tarball, enter its folder and run `tools/dev windows` there
# with QUARNIX_QT_SOURCE naming the folder that holds Qt's .dsc; and what the text says the
# build makes must be where the stand-in made it. (tools/release/make-release follows the real one.)
# usage: rebuild-commands-test.sh SOURCE-DIR BUILD-FACTS
set -euo pipefail
source=${1:?usage: rebuild-commands-test.sh SOURCE-DIR BUILD-FACTS}
facts=${2:?usage: rebuild-commands-test.sh SOURCE-DIR BUILD-FACTS}
. "$source/tests/support/script-test.sh"
say_failures rebuild-commands-test
end_at_failure rebuild-commands-test
. "$facts"
name=$QUARNIX_PACKAGE-$QUARNIX_VERSION

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpacked=$work/unpacked
mkdir -p "$unpacked/qt6-base" "$work/project/$name/tools" "$work/bin"
printf 'Format: 3.0 (quilt)\nSource: qt6-base\nVersion: 6.4.2+dfsg-10\n' >"$unpacked/qt6-base/qt6-base_6.4.2+dfsg-10.dsc"
cat >"$work/project/$name/tools/dev" <<'DEV'
#!/usr/bin/env bash
# Records how it was run, and makes what tools/dev windows makes.
set -euo pipefail
{
    echo "command $*"
    echo "folder $(pwd -P)"
    echo "qt-source $(realpath "$QUARNIX_QT_SOURCE")"
} >>"$RECORD"
mkdir -p "$PACKAGES"
touch "$PACKAGES/$ZIP" "$PACKAGES/$MSI"
DEV
chmod +x "$work/project/$name/tools/dev"
tar -C "$work/project" -cJf "$unpacked/$name.tar.xz" "$name"
"$source/tools/release/write-rebuild-text" "$facts" 0123456789abcdef0123456789abcdef01234567 >"$unpacked/REBUILD.txt"
printf '#!/bin/sh\necho "apt-get $*" >>"$RECORD"\n' >"$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

commands=$("$source/tools/release/write-rebuild-text" --commands "$unpacked/REBUILD.txt")
[ -n "$commands" ] || fail "REBUILD.txt gives no command"
(cd "$unpacked" && env RECORD="$work/record" PACKAGES="$QUARNIX_PACKAGES" ZIP="$QUARNIX_WINDOWS_ZIP" MSI="$QUARNIX_WINDOWS_MSI" \
    PATH="$work/bin:$PATH" bash -euc "$commands") >"$work/typed.log" 2>&1 ||
    fail "REBUILD.txt's commands failed: $(cat "$work/typed.log")
the commands:
$commands"
record=$(cat "$work/record")
grep -qx "command windows" <<<"$record" || fail "tools/dev windows was not run: $record"
grep -qx "folder $(realpath "$unpacked/$name")" <<<"$record" ||
    fail "tools/dev ran elsewhere than in the unpacked project: $record"
grep -qx "qt-source $(realpath "$unpacked/qt6-base")" <<<"$record" ||
    fail "QUARNIX_QT_SOURCE names another folder than the one with Qt's .dsc: $record"
grep -q "^apt-get install .*xz-utils" <<<"$record" || fail "xz-utils, which the tarball needs, is not installed first: $record"
for file in "$QUARNIX_WINDOWS_ZIP" "$QUARNIX_WINDOWS_MSI"; do
    [ -f "$unpacked/$name/$QUARNIX_PACKAGES/$file" ] || fail "$file is not where the build makes it"
done
grep -q "$QUARNIX_PACKAGES/$QUARNIX_WINDOWS_ZIP" "$unpacked/REBUILD.txt" ||
    fail "REBUILD.txt does not name the folder the build makes the files in"
echo "rebuild-commands-test: REBUILD.txt's commands, as typed, run tools/dev windows in the unpacked project with Qt's source"
