#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# tools/windows/sign-windows-code as Windows checks what it signs: with a code-signing certificate of
# the test's own, the program in the zip and the installer each carry a signature that
# osslsigncode verifies against that certificate alone, dated by the build, and the installer
# holds the signed program; every other member of the zip is as it was; and the same files and
# key sign to the same bytes, which the release's comparison of two builds relies on.
# usage: code-signing-test.sh ZIP WXS BUILD-FACTS MSI
set -euo pipefail
usage="usage: code-signing-test.sh ZIP WXS BUILD-FACTS MSI"
zip=$(realpath "${1:?$usage}") wxs=$(realpath "${2:?$usage}")
facts=$(realpath "${3:?$usage}") msi=$(realpath "${4:?$usage}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
say_failures code-signing-test
end_at_failure code-signing-test
. "$facts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Quarnix 7 test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
export QUARNIX_CODE_SIGNING_CERT=$work/cert.pem QUARNIX_CODE_SIGNING_KEY=$work/key.pem
for copy in 1 2; do
    mkdir "$work/$copy"
    cp "$zip" "$msi" "$work/$copy/"
    "$here/../../tools/windows/sign-windows-code" "$work/$copy/${zip##*/}" "$wxs" "$facts" "$work/$copy/${msi##*/}" 2>/dev/null
done
signed_zip=$work/1/${zip##*/} signed_msi=$work/1/${msi##*/}
program=${QUARNIX_WINDOWS_ZIP%.zip}/quarnix7.exe
python3 -m zipfile -e "$signed_zip" "$work/unpacked"

# verify FILE: osslsigncode's verdict against the test's certificate alone, now, as Windows checks
# a signature that has no time-stamping countersignature; and the date it says it was signed.
verify() {
    osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 ||
        fail "osslsigncode does not verify $(basename "$1"): $(tail -n 5 "$work/verify.log")"
    grep -q "Quarnix 7 test signer" "$work/verify.log" || fail "$(basename "$1") is not signed by the test's certificate"
    grep -q "Signing time: $(TZ=UTC date -d "@$QUARNIX_SOURCE_DATE_EPOCH" '+%b %e %H:%M:%S %Y')" "$work/verify.log" ||
        fail "$(basename "$1") is not dated by the build: $(grep -i 'signing time' "$work/verify.log")"
}
verify "$work/unpacked/$program"
verify "$signed_msi"
! osslsigncode verify -CAfile "$work/cert.pem" -in "$msi" >/dev/null 2>&1 || fail "the unsigned installer verifies"

# The zip as it was but for the program; the installer holds the signed program.
differ=$(diff <(zip_members "$zip") <(zip_members "$signed_zip") | grep '^>' || true)
[ "$differ" = "> $program $(zip_members "$signed_zip" | grep "^$program " | cut -d' ' -f2-)" ] ||
    fail "signing changed other members of the zip, or not the program: $differ"
mkdir "$work/installed"
(cd "$work/installed" && msiextract "$signed_msi" >/dev/null)
installed=$(find "$work/installed" -name quarnix7.exe)
cmp -s "$installed" "$work/unpacked/$program" || fail "the installer holds another program than the signed one"

cmp -s "$signed_zip" "$work/2/${zip##*/}" && cmp -s "$signed_msi" "$work/2/${msi##*/}" ||
    fail "the same files and key signed twice give two different files"
echo "code-signing-test: quarnix7.exe and $(basename "$msi") signed and verified, dated by the build; the rest of the zip unchanged; the same bytes signed twice"
