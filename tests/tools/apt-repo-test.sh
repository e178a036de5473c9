#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The release's apt repository (tools/release/make-apt-repo, signed by sign-apt-repo) as apt
# meets it over HTTP, served on 127.0.0.1: the repository holds its packages and indexes and
# nothing else, made again elsewhere (another umask, zone and locale) it is the same, its
# Release names the suite, component and architectures the README's source asks for, and both
# its signatures verify with the key; with the key and the deb822 source installed by the
# README's own lines, apt updates from it and would install quarnix7, as amd64 and as arm64,
# and so would an apt that reads Release.gpg rather than InRelease; once the next version's
# repository is published over it, apt would upgrade to that; and apt refuses the repository
# when its Release, its Packages or a package was changed after signing, or it is signed by
# another key. apt runs as an ordinary user on a state, cache and configuration of the test's
# own (its install simulated against a dpkg status of the test's own), the README's paths under
# a folder of the test's own: nothing of the machine's is changed. The packages are small ones
# of the test's own, quarnix7 and quarnix7-dbgsym for amd64 and arm64, as a release's are.
# usage: apt-repo-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: apt-repo-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures apt-repo-test
count_failures apt-repo-test

work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; gpgconf --kill all 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$GNUPGHOME"
key() { gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <test@quarnix.invalid>" ed25519 sign never 2>/dev/null
    gpg --batch --with-colons --list-keys "$1" | awk -F: '$1 == "fpr" { print $10; exit }'; }
release_key=$(key "Quarnix 7 test")
other_key=$(key "Someone else")
# The key as the release gives it, in the folder the README's lines are run in.
mkdir -p "$work/key"
gpg --batch --export "$release_key" >"$work/key/quarnix7.gpg"

# package NAME VERSION ARCH: a small package.
package() {
    local tree=$work/tree-$1-$2-$3
    mkdir -p "$tree/DEBIAN" "$tree/usr/share/doc/$1"
    printf 'Package: %s\nVersion: %s\nArchitecture: %s\nMaintainer: Test <test@quarnix.invalid>\nDescription: test\n' \
        "$1" "$2" "$3" >"$tree/DEBIAN/control"
    echo "version $2" >"$tree/usr/share/doc/$1/version"
    dpkg-deb --root-owner-group -b "$tree" "$work/$1_$2_$3.deb" >/dev/null
    echo "$work/$1_$2_$3.deb"
}
# publish VERSION EPOCH [KEY]: the repository of release VERSION, made and signed as the
# release does, in the folder served, over what was there.
publish() {
    local arch debs=()
    for arch in amd64 arm64; do debs+=("$(package quarnix7 "$1" $arch)" "$(package quarnix7-dbgsym "$1" $arch)"); done
    SOURCE_DATE_EPOCH=$2 "$source/tools/release/make-apt-repo" "$work/served" "${debs[@]}" 2>/dev/null
    QUARNIX_SIGNING_KEY=${3:-$release_key} "$source/tools/release/sign-apt-repo" "$work/served" 2>/dev/null
}
# files VERSION: every file a signed repository of release VERSION holds, and no other (no
# file list of the making, no Contents index, nothing of an earlier release).
files() {
    printf '%s\n' . ./dists ./dists/stable ./dists/stable/InRelease ./dists/stable/Release \
        ./dists/stable/Release.gpg ./dists/stable/main ./pool ./pool/main ./pool/main/q ./pool/main/q/quarnix7
    for arch in amd64 arm64; do
        printf '%s\n' "./dists/stable/main/binary-$arch" "./dists/stable/main/binary-$arch/Packages" \
            "./dists/stable/main/binary-$arch/Packages.xz" "./pool/main/q/quarnix7/quarnix7_$1_$arch.deb" \
            "./pool/main/q/quarnix7/quarnix7-dbgsym_$1_$arch.deb"
    done
}
same_files() {
    local made
    made=$(cd "$work/served" && find . | LC_ALL=C sort)
    [ "$made" = "$(files "$1" | LC_ALL=C sort)" ] ||
        fail "the repository of $1 holds other files than its own: $(diff <(files "$1" | LC_ALL=C sort) - <<<"$made" || true)"
}
publish 1.0.0 1797940800
same_files 1.0.0
# The second making's locale, compiled here, where the machine may have no locale but C (which
# glibc would take instead, silently): one that orders names otherwise, as a maker's may.
mkdir "$work/locales"
localedef -c -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || true
in_locale() { LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$@"; }
[ "$(printf 'quarnix7_1\nquarnix7-dbgsym_1\n' | in_locale sort | head -n1)" = quarnix7_1 ] ||
    fail "de_DE.UTF-8 (made with localedef) orders names as C does"
# Made again from the same packages, in another folder under another umask, zone and locale,
# the repository is the same to the byte and the date, but for the signatures (which hold the
# time they were made).
(umask 077 && TZ=Pacific/Kiritimati SOURCE_DATE_EPOCH=1797940800 in_locale "$source/tools/release/make-apt-repo" \
    "$work/again/the/repository" "$work"/quarnix7{,-dbgsym}_1.0.0_*.deb 2>/dev/null)
# A folder's size is the file system's (tmpfs counts its entries), not the repository's.
listing() {
    (cd "$1" && find . ! -name InRelease ! -name Release.gpg \( -type d -printf '%p %y %m %T@\n' -o -printf '%p %y %m %T@ %s\n' \) |
        LC_ALL=C sort)
}
[ "$(listing "$work/served")" = "$(listing "$work/again/the/repository")" ] ||
    fail "two makings of one repository differ in their files' names, modes, dates or sizes: $(diff <(listing "$work/served") <(listing "$work/again/the/repository") || true)"
diff -r -x InRelease -x Release.gpg "$work/served" "$work/again/the/repository" >&2 ||
    fail "two makings of one repository differ"
[ "$(sed -n 's/^Date: //p' "$work/served/dists/stable/Release")" = "Tue, 22 Dec 2026 12:00:00 +0000" ] ||
    fail "the Release is dated $(sed -n 's/^Date: //p' "$work/served/dists/stable/Release"), not by SOURCE_DATE_EPOCH"
# Both signatures, as a client that reads InRelease and one that reads Release and Release.gpg
# checks them.
for signed in "InRelease" "Release.gpg Release"; do
    # shellcheck disable=SC2086
    (cd "$work/served/dists/stable" && gpgv --keyring "$work/key/quarnix7.gpg" $signed) >"$work/gpgv.log" 2>&1 ||
        fail "gpgv does not verify $signed with the release's key: $(cat "$work/gpgv.log")"
done
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 >"$work/server.log" 2>&1 &
server=$!
deadline=$((SECONDS + $(allowance 30)))
until port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log") && [ -n "$port" ]; do
    [ $SECONDS -lt $deadline ] || { echo "apt-repo-test: the HTTP server did not start: $(cat "$work/server.log")" >&2; exit 1; }
    sleep 0.1
done

# The key and the source installed by the README's own lines, with the test's server for the
# address, under the test's folder for the system's.
etc=$work/system/etc/apt
# The folders a Debian system has for keys (apt gives /etc/apt/keyrings).
mkdir -p "$etc/sources.list.d" "$etc/preferences.d" "$etc/apt.conf.d" "$etc/keyrings" "$work/system/usr/share/keyrings" \
    "$work/state/lists/partial" "$work/cache/archives/partial"
steps=$(readme_apt_steps "$source/README.md" "$work/system" "http://127.0.0.1:$port/")
(cd "$work/key" && bash -eu) <<<"$steps" >&2 ||
    { echo "apt-repo-test: the README's lines failed: $steps" >&2; exit 1; }
sources=$etc/sources.list.d/quarnix7.sources
grep -q '^Signed-By: ' "$sources" 2>/dev/null ||
    { echo "apt-repo-test: the README's lines write no deb822 source with Signed-By: $steps" >&2; exit 1; }
# The Release says what the source asks for: apt 2.6 takes a suite's other component silently.
field() { sed -n "s/^$1: //p" "$2"; }
while read -r ours theirs; do
    [ "$(field "$ours" "$work/served/dists/stable/Release")" = "$(field "$theirs" "$sources")" ] ||
        fail "the Release's $ours is '$(field "$ours" "$work/served/dists/stable/Release")', the README's source's $theirs '$(field "$theirs" "$sources")'"
done <<<"Suite Suites
Components Components"
[ "$(field Architectures "$work/served/dists/stable/Release")" = "amd64 arm64" ] ||
    fail "the Release's Architectures are '$(field Architectures "$work/served/dists/stable/Release")', not its packages' amd64 arm64"
: >"$work/status"
apt_() { apt_tool apt-get "$@"; }
apt_tool() {
    local tool=$1
    shift
    "$tool" -q -o Dir::Etc="$etc" -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::Trusted=/dev/null \
        -o Dir::Etc::TrustedParts="$work/empty" -o Dir::State="$work/state" -o Dir::State::status="$work/status" \
        -o Dir::Cache="$work/cache" -o APT::Architecture="$arch" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}
mkdir -p "$work/empty" "$work/downloads"
# apt download writes into the current folder.
cd "$work/downloads"
update() { apt_ update >"$work/update.log" 2>&1; }
# The version apt would install, or nothing where it would install none.
candidate() { { apt_ -s install quarnix7 2>&1 || true; } | sed -n 's/^Inst quarnix7 .*(\([^ ]*\) .*/\1/p'; }

# As a user of each architecture would, and as one whose apt reads Release and Release.gpg
# (InRelease not there).
for client in arm64 amd64 "amd64 reading Release.gpg"; do
    arch=${client%% *}
    [ "$client" = "$arch" ] || mv "$work/served/dists/stable/InRelease" "$work/InRelease"
    rm -rf "$work/state/lists" && mkdir -p "$work/state/lists/partial"
    update || fail "apt update ($client) from the signed repository failed: $(cat "$work/update.log")"
    ! grep -E '^[WE]:' "$work/update.log" >&2 || fail "apt update ($client) warned"
    [ "$(candidate)" = 1.0.0 ] || fail "apt ($client) would install quarnix7 '$(candidate)', not 1.0.0: $(apt_ -s install quarnix7 2>&1)"
    apt_ download quarnix7 quarnix7-dbgsym >"$work/download.log" 2>&1 ||
        fail "apt ($client) cannot download quarnix7 and quarnix7-dbgsym: $(cat "$work/download.log")"
    [ "$(LC_ALL=C ls "$work/downloads")" = "$(printf 'quarnix7-dbgsym_1.0.0_%s.deb\nquarnix7_1.0.0_%s.deb' "$arch" "$arch")" ] ||
        fail "apt ($client) downloaded $(ls "$work/downloads")"
    rm -f "$work"/downloads/*
done
mv "$work/InRelease" "$work/served/dists/stable/InRelease"
arch=amd64

# Installed (in the test's dpkg status), then the next release published over it.
printf 'Package: quarnix7\nStatus: install ok installed\nVersion: 1.0.0\nArchitecture: amd64\nMaintainer: Test <test@quarnix.invalid>\nDescription: test\n' >"$work/status"
publish 1.0.1 1798027200
same_files 1.0.1
update || fail "apt update from the next release's repository failed: $(cat "$work/update.log")"
upgrade=$(apt_ -s upgrade 2>&1; apt_tool apt-cache policy quarnix7 2>&1; cat "$work/update.log")
grep -q '^Inst quarnix7 \[1\.0\.0\] (1\.0\.1 ' <<<"$upgrade" || fail "apt upgrade does not bring 1.0.1: $upgrade"

# Each change after signing, in a copy of the published repository, refused by apt.
cp -a "$work/served" "$work/good"
# refused WHAT WORDS: apt update, or with "download" the download, fails with WORDS.
refused() {
    local what=$1 words=$2 log
    if [ "${3:-}" = download ]; then
        update || { fail "$what: apt update failed before the download: $(cat "$work/update.log")"; return; }
        apt_ download quarnix7 >"$work/download.log" 2>&1 && { fail "$what: apt downloaded the package"; rm -f "$work"/downloads/*; return; }
        log=$work/download.log
    else
        rm -rf "$work/state/lists"; mkdir -p "$work/state/lists/partial"
        update && ! grep -q '^[WE]:' "$work/update.log" && { fail "$what: apt update took it: $(cat "$work/update.log")"; return; }
        log=$work/update.log
    fi
    grep -qE "$words" "$log" || fail "$what: apt refused it, but not saying /$words/: $(cat "$log")"
}
restore() { rm -rf "$work/served"; cp -a "$work/good" "$work/served"; }
sed -i 's/^Suite: stable$/Suite: stable2/' "$work/served/dists/stable/InRelease"
refused "InRelease changed after signing" "signatures were invalid|BADSIG|not signed"
restore
xz -dc "$work/served/dists/stable/main/binary-amd64/Packages.xz" | sed 's/^Version: 1.0.1$/Version: 1.0.2/' |
    xz -9 >"$work/served/dists/stable/main/binary-amd64/Packages.xz.new"
mv "$work/served/dists/stable/main/binary-amd64/Packages.xz.new" "$work/served/dists/stable/main/binary-amd64/Packages.xz"
sed -i 's/^Version: 1.0.1$/Version: 1.0.2/' "$work/served/dists/stable/main/binary-amd64/Packages"
refused "Packages changed after signing" "Hash Sum mismatch|unexpected size|Failed to fetch"
restore
printf 'x' >>"$work/served/pool/main/q/quarnix7/quarnix7_1.0.1_amd64.deb"
refused "the package changed after signing" "Hash Sum mismatch|unexpected size|Size mismatch" download
restore
QUARNIX_SIGNING_KEY=$other_key "$source/tools/release/sign-apt-repo" "$work/served" 2>/dev/null
refused "signed by another key" "NO_PUBKEY|not signed|signatures couldn't be verified"
[ "$failures" -eq 0 ] || exit 1
echo "apt-repo-test: apt installs from the signed repository, upgrades to the next release over it, and refuses it changed after signing or signed by another key"
