#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Two builds of the Debian package and of its debug symbols' package, the source tree's by
# tools/dev and a copy's by the dpkg-buildpackage run tools/dev runs (tools/release/build-deb),
# in a folder of another name and depth reached through a symbolic link, on another kind of
# filesystem (a tmpfs where the source is on disk, or the reverse), with files of other dates,
# another time zone, locale and umask (077, which tools/dev would set back to Debian's), must be
# the same to the byte. On a difference, diffoscope says where. CHANGED, for the test of this
# test, is a file of the project that the second build's copy gets a comment line more in: the
# builds must then differ, and the test fail saying so.
# usage: reproducible-test.sh SOURCE-DIR [CHANGED]
set -euo pipefail
source=${1:?usage: reproducible-test.sh SOURCE-DIR [CHANGED]}
changed=${2:-}

. "$source/tests/support/script-test.sh"
end_at_failure reproducible-test
# The second build on a filesystem of another kind, where there is one with room for it.
other=$(other_filesystem "$source")
if [ -n "$other" ]; then
    work=$(mktemp -d "$other/quarnix7-reproducible.XXXXXX")
    echo "reproducible-test: the second build on $(stat -f -c %T "$work") ($other), the first on $(stat -f -c %T "$source")"
else
    work=$(mktemp -d)
    echo "reproducible-test: no filesystem of another kind than $(stat -f -c %T "$source") with 1 GiB free; both builds on it"
fi
trap 'rm -rf "$work"' EXIT

# The project's files as they are in the working tree, committed or not; outside a git checkout
# (the release's source tarball), all but the build folder.
copy() {
    mkdir -p "$1"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard |
            xargs -0 cp --parents -t "$1")
    else
        (cd "$source" && find . -path ./build -prune -o -type f -print0 | xargs -0 cp --parents -t "$1")
    fi
}
# The first build is the source tree's own, which the package test has most likely made
# already; the second, a copy's, with files dated otherwise, reached through a link.
copy "$work/second/one/level/deeper"
find "$work/second" -type f -exec touch -d "2001-02-03 04:05:06" {} +
[ -z "$changed" ] || echo "# changed for the test of reproducible-test" >>"$work/second/one/level/deeper/$changed"
ln -s "$work/second/one" "$work/link"
second=$work/link/level/deeper

(cd "$source" && TZ=UTC LC_ALL=C.UTF-8 tools/dev package) >"$work/first.log" 2>&1 ||
    { cat "$work/first.log" >&2; fail "the first build failed"; }
# The second build's locale, compiled here, where the machine may have no locale but C (which
# glibc would take instead, silently).
mkdir "$work/locales"
localedef -c -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || true
in_locale() { LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$@"; }
[ "$(printf 'B\na\n' | in_locale sort | head -n1)" = a ] ||
    fail "de_DE.UTF-8 (made with localedef) orders names as C does"
(cd "$second" && umask 077 && TZ=Pacific/Kiritimati in_locale tools/release/build-deb) >"$work/second.log" 2>&1 ||
    { cat "$work/second.log" >&2; fail "the second build failed"; }

. "$source/build/package/build-facts.env"
for deb in "$QUARNIX_DEB" "$QUARNIX_DBGSYM"; do
    a=$source/$QUARNIX_PACKAGES/$deb
    b=$second/$QUARNIX_PACKAGES/$deb
    if ! cmp -s "$a" "$b"; then
        diffoscope "$a" "$b" >&2 || true
        fail "two builds of $deb differ"
    fi
    echo "reproducible-test: two builds of $deb are the same: $(sha256sum "$a" | cut -d' ' -f1)"
done
