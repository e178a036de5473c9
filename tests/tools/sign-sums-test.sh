#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tools/sign-sums as a release's recipient checks it: with a key of the test's own, the
# signature it writes verifies with gpgv and the public key alone, and fails once the sums are
# changed; without a key it writes no signature and says that the release is unsigned.
# usage: sign-sums-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: sign-sums-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures sign-sums-test
fail() { echo "sign-sums-test: $*" >&2; exit 1; }

work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
trap 'gpgconf --kill all 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key "Quarnix 7 test <test@quarnix.invalid>" ed25519 sign never 2>/dev/null
gpg --batch --export test@quarnix.invalid >"$work/quarnix7.gpg"
printf '%s  quarnix7_1.0.0_amd64.deb\n' "$(printf x | sha256sum | cut -d' ' -f1)" >"$work/SHA256SUMS"

said=$(QUARNIX_SIGNING_KEY=test@quarnix.invalid "$source/tools/sign-sums" "$work/SHA256SUMS" 2>&1)
[ -s "$work/SHA256SUMS.asc" ] || fail "no SHA256SUMS.asc with a key: $said"
grep -q "BEGIN PGP SIGNATURE" "$work/SHA256SUMS.asc" || fail "SHA256SUMS.asc is no armoured signature"
gpgv --keyring "$work/quarnix7.gpg" "$work/SHA256SUMS.asc" "$work/SHA256SUMS" 2>"$work/gpgv.log" ||
    fail "gpgv does not verify the signature: $(cat "$work/gpgv.log")"
echo "tampered" >>"$work/SHA256SUMS"
! gpgv --keyring "$work/quarnix7.gpg" "$work/SHA256SUMS.asc" "$work/SHA256SUMS" 2>/dev/null ||
    fail "gpgv verifies the signature over changed sums"

said=$(env -u QUARNIX_SIGNING_KEY "$source/tools/sign-sums" "$work/SHA256SUMS" 2>&1)
[ ! -e "$work/SHA256SUMS.asc" ] || fail "without a key, a signature is left: $(cat "$work/SHA256SUMS.asc")"
grep -q "the release is unsigned" <<<"$said" || fail "without a key it does not say the release is unsigned: $said"
echo "sign-sums-test: signed with a key of its own, verified with gpgv; without a key, unsigned and said"
