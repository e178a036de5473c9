#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The release's apt repository as a Debian user meets it, in a fresh minimal Debian SUITE
# (bookworm, trixie) made for this by tools/harness/in-debian and removed after: the source
# tree's package (tools/dev package) in a repository made and signed as the release makes it
# (tools/release/make-apt-repo, sign-apt-repo, with a key of the test's own), served on
# 127.0.0.1 by python3 -m http.server; the user follows the README (apt-user-test.sh add) and
# apt installs it; then the next version (the project with only a new changelog entry, built
# the same way) is published over it, and apt upgrade brings it; then a repository whose
# Packages, or whose package, was changed after signing is refused by apt. Needs root.
# usage: apt-repo-debian-test.sh SOURCE-DIR SUITE
set -euo pipefail
source=$(realpath "${1:?usage: apt-repo-debian-test.sh SOURCE-DIR SUITE}")
suite=${2:?usage: apt-repo-debian-test.sh SOURCE-DIR SUITE}
. "$source/tests/support/script-test.sh"
say_failures apt-repo-debian-test
end_at_failure apt-repo-debian-test
say() { echo "apt-repo-debian-test: $*"; }
[ "$(id -u)" -eq 0 ] || cannot_run apt-repo-debian-test "needs root, as tools/harness/in-debian does"
. "$source/build/package/build-facts.env"
packages=$source/$QUARNIX_PACKAGES
for file in "$QUARNIX_DEB" "$QUARNIX_DBGSYM"; do
    [ -f "$packages/$file" ] || fail "there is no $packages/$file: run tools/dev package first"
done

work=$(mktemp -d)
cache=${QUARNIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarnix7}
mkdir -p "$cache"
fresh=$(mktemp -d "$cache/apt-repo-check.XXXXXX")
export GNUPGHOME=$work/gnupg
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; gpgconf --kill all 2>/dev/null || true; rm -rf "$work" "$fresh"' EXIT
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key "Quarnix 7 test <test@quarnix.invalid>" ed25519 sign never 2>/dev/null
key=$(gpg --batch --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10; exit }')
gpg --batch --export "$key" >"$work/quarnix7.gpg"

# The next version: the project's files with only a new changelog entry, built the same way.
next_version=${QUARNIX_VERSION%.*}.$((${QUARNIX_VERSION##*.} + 1))
next=$work/next
mkdir -p "$next"
(cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$next")
maker=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$source/debian/changelog" | head -n1)
{
    printf '%s (%s) unstable; urgency=medium\n\n  * The next version, to try apt upgrade.\n\n' "$QUARNIX_PACKAGE" "$next_version"
    printf ' -- %s  %s\n\n' "$maker" "$(LC_ALL=C date -R -u -d "@$((QUARNIX_SOURCE_DATE_EPOCH + 86400))")"
    cat "$source/debian/changelog"
} >"$next/debian/changelog"
say "building $next_version"
(cd "$next" && umask 022 && tools/release/build-deb) >"$work/next.log" 2>&1 ||
    { tail -n 30 "$work/next.log" >&2; fail "the next version did not build"; }

# publish EPOCH DEB...: the repository of those packages, made and signed as a release's.
publish() {
    local epoch=$1
    shift
    SOURCE_DATE_EPOCH=$epoch "$source/tools/release/make-apt-repo" "$work/served" "$@" 2>"$work/publish.log" &&
        QUARNIX_SIGNING_KEY=$key "$source/tools/release/sign-apt-repo" "$work/served" 2>>"$work/publish.log" ||
        { cat "$work/publish.log" >&2; fail "the repository could not be made"; }
}
publish "$QUARNIX_SOURCE_DATE_EPOCH" "$packages/$QUARNIX_DEB" "$packages/$QUARNIX_DBGSYM"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 >"$work/server.log" 2>&1 &
server=$!
deadline=$((SECONDS + $(allowance 30)))
until port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log") && [ -n "$port" ]; do
    [ $SECONDS -lt $deadline ] || fail "the HTTP server did not start: $(cat "$work/server.log")"
    sleep 0.1
done

in_fresh() { QUARNIX_CACHE=$fresh "$source/tools/harness/in-debian" "$@"; }
say "making a fresh minimal Debian $suite"
in_fresh "$suite" true >"$work/debian.log" 2>&1 || { tail -n 30 "$work/debian.log" >&2; fail "no Debian $suite"; }
cp "$work/quarnix7.gpg" "$(in_fresh --folder "$suite")/root/quarnix7.gpg"
# apt-user-test's words without in-debian's, and its status, which a pipe through grep would
# lose without pipefail.
user() {
    local said status=0
    said=$(in_fresh "$suite" tests/packaging/apt-user-test.sh "$@" 2>&1) || status=$?
    grep -v '^in-debian: ' <<<"$said" || true
    [ "$status" -eq 0 ] || fail "apt-user-test.sh $1 failed (status $status)"
}

user add "http://127.0.0.1:$port/" /root/quarnix7.gpg "$QUARNIX_VERSION"
. "$next/build/package/build-facts.env"
publish "$QUARNIX_SOURCE_DATE_EPOCH" "$next/$QUARNIX_PACKAGES/$QUARNIX_DEB" "$next/$QUARNIX_PACKAGES/$QUARNIX_DBGSYM"
user upgrade "$next_version"

cp -a "$work/served" "$work/good"
index=$work/served/dists/stable/main/binary-$(dpkg --print-architecture)
sed -i 's/^Installed-Size: .*/Installed-Size: 1/' "$index/Packages"
xz -9 <"$index/Packages" >"$index/Packages.xz"
user refused "Hash Sum mismatch|unexpected size"
rm -rf "$work/served" && cp -a "$work/good" "$work/served"
printf 'x' >>"$work/served/pool/main/q/quarnix7/$QUARNIX_DEB"
user refused "Hash Sum mismatch|unexpected size|Size mismatch"
say "Debian $suite: apt installed $QUARNIX_PACKAGE from the signed repository, upgraded it to $next_version, and refused it changed after signing"
