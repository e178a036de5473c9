#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# A release's sums and signature as its recipient checks them, with the README's own command:
# tools/release/write-sums lists every file of the release once and never the sums, their signature or
# the key, also where an earlier run left them in the folder; tools/release/sign-sums, with a key of the
# test's own, writes a signature and a public key that the command verifies, and the command
# fails once a file or the sums are changed; without a key it writes no signature and says that
# the release is unsigned. The sums are written in a locale that orders names otherwise than C.
# usage: release-sums-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: release-sums-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures release-sums-test
end_at_failure release-sums-test

work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
trap 'gpgconf --kill all 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key "Quarnix 7 test <test@quarnix.invalid>" ed25519 sign never 2>/dev/null

check=$(grep -m1 '^gpgv --keyring ' "$source/README.md") || fail "the README shows no gpgv command"
release=$work/release
mkdir "$release"
for file in quarnix7-1.0.0.tar.xz quarnix7_1.0.0_amd64.deb quarnix7-1.0.0-win64.zip "name with spaces.msi"; do
    echo "$file" >"$release/$file"
done
expected=$(cd "$release" && ls | LC_ALL=C sort)
# Made in a locale that orders names otherwise, en_US.UTF-8 (which passes over punctuation),
# compiled here, where the machine may have no locale but C: the sums come in C's order still.
mkdir "$work/locales"
localedef -c -i en_US -f UTF-8 "$work/locales/en_US.UTF-8" >/dev/null 2>&1 || true
in_locale() { LOCPATH=$work/locales LC_ALL=en_US.UTF-8 "$@"; }
[ "$(cd "$release" && ls | in_locale sort)" != "$expected" ] ||
    fail "en_US.UTF-8 (made with localedef) orders the release's names as C does"
# Twice: the second time over what the first left, its sums, a signature and a key among them.
for round in first second; do
    in_locale "$source/tools/release/write-sums" "$release"
    listed=$(sed 's/^[0-9a-f]\{64\}  //' "$release/SHA256SUMS")
    [ "$listed" = "$expected" ] || fail "the $round time, SHA256SUMS lists:
$listed
where the release holds:
$expected"
    said=$(QUARNIX_SIGNING_KEY=test@quarnix.invalid "$source/tools/release/sign-sums" "$release/SHA256SUMS" 2>&1)
    [ -s "$release/SHA256SUMS.asc" ] || fail "no SHA256SUMS.asc with a key: $said"
    grep -q "BEGIN PGP SIGNATURE" "$release/SHA256SUMS.asc" || fail "SHA256SUMS.asc is no armoured signature"
    [ -s "$release/quarnix7.gpg" ] || fail "no public key beside the signature: $said"
    (cd "$release" && bash -c "$check") >"$work/check.log" 2>&1 ||
        fail "the $round time, the README's command fails on what the release wrote: $check
$(cat "$work/check.log")"
done

# What the command must refuse: a changed file; changed sums; a file replaced with sums made to
# match it, which only the signature tells.
replace_file() { echo "changed" >>"$1/quarnix7_1.0.0_amd64.deb"; }
change_sums() { sed -i "1s/^[0-9a-f]\{64\}/$(printf x | sha256sum | cut -c1-64)/" "$1/SHA256SUMS"; }
match_sums() {
    replace_file "$1"
    local sum
    sum=$(sha256sum <"$1/quarnix7_1.0.0_amd64.deb" | cut -c1-64)
    sed -i "s/^[0-9a-f]\{64\}  quarnix7_1.0.0_amd64.deb\$/$sum  quarnix7_1.0.0_amd64.deb/" "$1/SHA256SUMS"
    (cd "$1" && sha256sum --quiet -c SHA256SUMS) || fail "the sums made to match the replaced file do not"
}
while IFS=: read -r change what; do
    rm -rf "$work/changed" && cp -a "$release" "$work/changed"
    "$change" "$work/changed"
    ! (cd "$work/changed" && bash -c "$check") >/dev/null 2>&1 || fail "the README's command takes $what"
done <<'CHANGES'
replace_file:a changed file
change_sums:changed sums
match_sums:a replaced file with sums that match it
CHANGES

said=$(env -u QUARNIX_SIGNING_KEY "$source/tools/release/sign-sums" "$release/SHA256SUMS" 2>&1)
[ ! -e "$release/SHA256SUMS.asc" ] || fail "without a key, a signature is left: $(cat "$release/SHA256SUMS.asc")"
grep -q "the release is unsigned" <<<"$said" || fail "without a key it does not say the release is unsigned: $said"
echo "release-sums-test: every file summed once, signed with a key of its own, checked with the README's command; without a key, unsigned and said"
