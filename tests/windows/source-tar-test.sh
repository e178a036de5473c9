#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tests/windows/corresponding-source-test.sh, which only a release runs, on small tars of its
# own: REBUILD.txt as the release writes it, the cached Qt's BUILT-FROM.txt and changes, Qt's
# .dsc and the project's tarball (empty stand-ins). The whole must pass; without a change to
# Qt, or its series, or with a BUILT-FROM.txt naming none, or a REBUILD.txt naming a folder
# that is not there, it must fail, saying what is missing.
# usage: source-tar-test.sh SOURCE-DIR BUILD-FACTS QT-PREFIX
set -uo pipefail
source=${1:?usage: source-tar-test.sh SOURCE-DIR BUILD-FACTS QT-PREFIX}
facts=${2:?usage: source-tar-test.sh SOURCE-DIR BUILD-FACTS QT-PREFIX}
qt=${3:?usage: source-tar-test.sh SOURCE-DIR BUILD-FACTS QT-PREFIX}
. "$source/tests/support/script-test.sh"
. "$facts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# corresponding: the Corresponding Source's folder as tools/release/make-release fills it.
corresponding() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/qt6-base"
    : >"$work/tree/qt6-base/qt6-base_6.4.2+dfsg-10.dsc"
    cp -r "$qt/patches" "$qt/BUILT-FROM.txt" "$work/tree/qt6-base/"
    : >"$work/tree/$QUARNIX_PACKAGE-$QUARNIX_VERSION.tar.xz"
    "$source/tools/release/write-rebuild-text" "$facts" 0000000 >"$work/tree/REBUILD.txt"
}
first_patch=$(grep -v -e '^#' -e '^$' "$source/data/windows/qt-patches/series" | head -n1)
status=0
while IFS='|' read -r case change expected; do
    corresponding
    (cd "$work/tree" && eval "$change")
    tar -C "$work/tree" -cf "$work/source.tar" .
    said=$("$source/tests/windows/corresponding-source-test.sh" "$work/source.tar" 2>&1)
    result=$?
    if [ -z "$expected" ]; then
        [ "$result" -eq 0 ] || { echo "source-tar-test: $case: failed, saying: $said" >&2; status=1; }
    elif [ "$result" -eq 0 ] || ! grep -qF -- "$expected" <<<"$said"; then
        echo "source-tar-test: $case: status $result, did not say '$expected'; said: $said" >&2
        status=1
    fi
done <<CASES
the whole|:|
without a change to Qt|rm qt6-base/patches/$first_patch|lacks: qt6-base/patches/$first_patch
without the series|rm qt6-base/patches/series|lacks: qt6-base/patches/series
a BUILT-FROM.txt naming no change|sed -i '/\.patch (/d' qt6-base/BUILT-FROM.txt|qt6-base/BUILT-FROM.txt names the changes '', not the project's series' '$first_patch'
REBUILD.txt naming a folder not there|sed -i 's#qt6-base/patches/#qt6-base/patch/#' REBUILD.txt|lacks: qt6-base/patch/
CASES
[ "$status" -eq 0 ] || exit 1
echo "source-tar-test: the whole Corresponding Source passes; without a change, its series, BUILT-FROM.txt's list or a folder REBUILD.txt names, it fails"
