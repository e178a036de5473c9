#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The release builds the arm64 package beside the rest, for most of an hour under emulation:
# when the rest fails, the release must end at once with its reason, and take the arm64 build,
# with whatever it started, with it. And a release must hold what it promises a Debian user,
# both architectures' packages and debug symbols, in its apt repository too, signed: its check
# (tools/release/check-release) fails one that lacks any, saying which, and the release runs it.
# Runs tools/release/make-release in small checkouts whose tools/dev, cmake and slow tests stand
# in for the builds and the runs, with small packages of the test's own, the release's own
# scripts making, comparing and signing the rest.
# usage: make-release-test.sh SOURCE-DIR
set -euo pipefail
source=${1:?usage: make-release-test.sh SOURCE-DIR}
. "$source/tests/support/script-test.sh"
say_failures make-release-test
end_at_failure make-release-test

work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
# What a failed test leaves running, ended with it.
trap 'kill $(cat "$work"/arm64 "$work"/arm64-child 2>/dev/null) 2>/dev/null || true; gpgconf --kill all 2>/dev/null || true; rm -rf "$work"' EXIT
project=$work/project
mkdir -p "$project/tools/release" "$work/bin"
cp "$source/tools/release/make-release" "$project/tools/release/"
# The arm64 build starts a child of its own, as in-debian's chroot does, and runs on; the
# amd64 build fails once the arm64 one is under way.
cat >"$project/tools/dev" <<DEV
#!/usr/bin/env bash
case \$1 in
package-arm64) sleep 600 & echo \$! >"$work/arm64-child"; echo \$\$ >"$work/arm64"; wait ;;
package) until [ -s "$work/arm64-child" ]; do sleep 0.1; done; echo "the amd64 build failed here" >&2; exit 1 ;;
esac
DEV
chmod +x "$project/tools/dev"
cat >"$work/bin/cmake" <<'CMAKE'
#!/bin/sh
mkdir -p build/run
printf 'QUARNIX_VERSION=1.0.0\n' >build/run/build-facts.env
CMAKE
chmod +x "$work/bin/cmake"
printf 'build/\n' >"$project/.gitignore"
git -C "$project" init -q
git -C "$project" add .
git -C "$project" -c user.name=test -c user.email=test@example.invalid commit -qm fixture

status=0
PATH=$work/bin:$PATH timeout "$(allowance 60)" "$project/tools/release/make-release" \
    >"$work/out" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
    fail "the release ended with status $status when the amd64 build failed: $(cat "$work/out")"
grep -q "the build in $project failed" "$work/out" ||
    fail "the release did not say the build failed: $(cat "$work/out")"
gone() { ! kill -0 "$1" 2>/dev/null; }
for what in arm64 arm64-child; do
    pid=$(cat "$work/$what")
    deadline=$((SECONDS + $(allowance 10)))
    until gone "$pid" || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    gone "$pid" || fail "the arm64 build's process $pid ($what) runs on after the release failed"
done

# The release's check of what it holds (tools/release/check-release), on release folders of
# stand-in packages, made, summed and signed as make-release makes them, but for what each case
# leaves out as a fault in the builds or the release would: the check fails, saying what.
mkdir -m 700 "$GNUPGHOME"
key() { gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <test@quarnix.invalid>" ed25519 sign never 2>/dev/null
    gpg --batch --with-colons --list-keys "$1" | awk -F: '$1 == "fpr" { print $10; exit }'; }
release_key=$(key "Quarnix 7 test")
other_key=$(key "Someone else")
mkdir "$work/debs"
for arch in amd64 arm64; do
    for name in quarnix7 quarnix7-dbgsym; do
        mkdir -p "$work/tree/$name-$arch/DEBIAN"
        printf 'Package: %s\nVersion: 1.0.0\nArchitecture: %s\nMaintainer: Test <test@quarnix.invalid>\nDescription: test\n' \
            "$name" "$arch" >"$work/tree/$name-$arch/DEBIAN/control"
        dpkg-deb --root-owner-group -b "$work/tree/$name-$arch" "$work/debs/${name}_1.0.0_$arch.deb" >/dev/null
    done
done
# release CASE: the release folder of that case.
release() {
    local folder=$work/releases/$1 debs signer=$release_key
    mkdir -p "$folder"
    cp "$work"/debs/*.deb "$folder/"
    case $1 in
    no-arm64-package) rm "$folder/quarnix7_1.0.0_arm64.deb" ;;
    no-arm64-debug-symbols) rm "$folder/quarnix7-dbgsym_1.0.0_arm64.deb" ;;
    signed-by-another-key) signer=$other_key ;;
    esac
    debs=("$folder"/*.deb)
    [ "$1" != repository-without-debug-symbols ] || debs=("$folder"/quarnix7_*.deb)
    SOURCE_DATE_EPOCH=1797940800 "$source/tools/release/make-apt-repo" "$folder/apt" "${debs[@]}" 2>/dev/null
    "$source/tools/release/write-sums" "$folder"
    QUARNIX_SIGNING_KEY=$release_key "$source/tools/release/sign-sums" "$folder/SHA256SUMS" 2>/dev/null
    [ "$1" = unsigned-repository ] || QUARNIX_SIGNING_KEY=$signer "$source/tools/release/sign-apt-repo" "$folder/apt" 2>/dev/null
    echo "$folder"
}
# CASE|the words the check says (an extended regular expression; none: it passes)
while IFS='|' read -r case words; do
    folder=$(release "$case")
    status=0
    "$source/tools/release/check-release" --signed "$folder" quarnix7 1.0.0 >"$work/check.log" 2>&1 || status=$?
    if [ -z "$words" ]; then
        [ "$status" -eq 0 ] || fail "the check fails a whole release: $(cat "$work/check.log")"
    else
        [ "$status" -ne 0 ] || fail "the check passes a release with $case: $(cat "$work/check.log")"
        grep -qE "$words" "$work/check.log" || fail "the check fails a release with $case without saying /$words/: $(cat "$work/check.log")"
    fi
done <<'CASES'
whole|
no-arm64-package|has no quarnix7_1.0.0_arm64.deb$
no-arm64-debug-symbols|has no quarnix7-dbgsym_1.0.0_arm64.deb$
repository-without-debug-symbols|has no quarnix7-dbgsym_1.0.0_amd64.deb in its apt repository
unsigned-repository|has no apt/dists/stable/InRelease: its apt repository is not signed
signed-by-another-key|InRelease that gpgv does not verify with quarnix7.gpg
CASES

# The check where the release runs it, after its first build: a checkout whose builds stand in
# with the stand-in packages above, the release's own scripts making the rest. With every
# package handed on, the release passes the check and goes on to its second build (it ends
# later, where the stand-ins make nothing to compare the Corresponding Source's rebuild with);
# one that drops a package on its way into the folder or its repository ends there.
whole=$work/whole
mkdir -p "$whole/tools/release" "$whole/tests/windows" "$work/qt/source-package" "$work/qt/patches"
cp "$source"/tools/release/{make-release,make-apt-repo,apt-ftparchive.conf,write-sums,check-release} "$whole/tools/release/"
touch "$work/qt/source-package/qt6-base.dsc" "$work/qt/BUILT-FROM.txt"
cp "$source"/tools/release/{sign-sums,sign-apt-repo} "$source/README.md" "$whole/tools/release/"
mv "$whole/tools/release/README.md" "$whole/"
mkdir -p "$whole/debian" "$whole/tools/harness" "$whole/tests/packaging"
printf 'quarnix7 (1.0.0) unstable; urgency=medium\n\n  * Stand-in.\n\n -- Test <test@quarnix.invalid>  Tue, 22 Dec 2026 12:00:00 +0000\n' \
    >"$whole/debian/changelog"
# REBUILD.txt's commands make the Windows files the first build made.
cat >"$whole/tools/release/write-rebuild-text" <<REBUILD
#!/bin/sh
[ "\$1" = --commands ] || { echo "stand-in REBUILD.txt"; exit 0; }
echo "mkdir -p rebuilt/build/packages && cp $whole/build/packages/*.zip $whole/build/packages/*.msi rebuilt/build/packages/"
REBUILD
printf '#!/bin/sh\n' >"$whole/tests/windows/corresponding-source-test.sh"
printf '#!/bin/sh\nexec "$@"\n' >"$whole/tools/harness/with-x"
printf '#!/bin/sh\necho "msi-test: stand-in"\n' >"$whole/tests/windows/msi-test.sh"
printf '#!/bin/sh\necho "apt-repo-debian-test: Debian $2: stand-in"\n' >"$whole/tests/packaging/apt-repo-debian-test.sh"
cat >"$whole/tools/dev" <<DEV
#!/usr/bin/env bash
set -e
case \$1 in
package-arm64)
    mkdir -p build/arm64
    cp "$work"/debs/*_arm64.deb build/arm64/
    printf '%s\\n' "\$PWD/build/arm64/quarnix7_1.0.0_arm64.deb" "\$PWD/build/arm64/quarnix7-dbgsym_1.0.0_arm64.deb" |
        head -n "\${QUARNIX_TEST_ARM64_FILES:-2}" ;;
package)
    mkdir -p build/package build/packages
    printf 'QUARNIX_PACKAGES=build/packages\nQUARNIX_DEB=quarnix7_1.0.0_amd64.deb\nQUARNIX_DBGSYM=quarnix7-dbgsym_1.0.0_amd64.deb\n' \
        >build/package/build-facts.env
    cp "$work"/debs/*_amd64.deb build/packages/ ;;
windows)
    mkdir -p build/windows build/packages
    printf 'QUARNIX_SOURCE_DATE_EPOCH=1797940800\nQUARNIX_PACKAGE=quarnix7\nQUARNIX_VERSION=1.0.0\nQUARNIX_WINDOWS_QT=$work/qt\nQUARNIX_WINDOWS_ZIP=quarnix7-1.0.0-win64.zip\nQUARNIX_WINDOWS_MSI=quarnix7-1.0.0-win64.msi\n' \
        >build/windows/build-facts.env
    echo zip >build/packages/quarnix7-1.0.0-win64.zip
    echo msi >build/packages/quarnix7-1.0.0-win64.msi ;;
test-arm64) echo "100% tests passed, 0 tests failed out of 1" ;;
esac
DEV
chmod +x "$whole/tools/dev" "$whole/tools/release/write-rebuild-text" "$whole/tests/windows/corresponding-source-test.sh" \
    "$whole/tools/harness/with-x" "$whole/tests/windows/msi-test.sh" "$whole/tests/packaging/apt-repo-debian-test.sh"
printf '#!/bin/sh\nmkdir -p build/run\nprintf "QUARNIX_VERSION=1.0.0\\nQUARNIX_PACKAGE=quarnix7\\n" >build/run/build-facts.env\n' >"$work/bin/cmake"
printf 'build/\n' >"$whole/.gitignore"
git -C "$whole" init -q
git -C "$whole" add .
git -C "$whole" -c user.name=test -c user.email=test@example.invalid commit -qm fixture
release_run() {
    status=0
    (cd "$whole" && PATH=$work/bin:$PATH QUARNIX_SIGNING_KEY=$release_key QUARNIX_TEST_ARM64_FILES=${QUARNIX_TEST_ARM64_FILES:-2} QUARNIX_CACHE=$work/cache \
        timeout "$(allowance 60)" tools/release/make-release) >"$work/out" 2>&1 || status=$?
}
release_run
[ "$status" -eq 0 ] && grep -q "check-release: .* signed$" "$work/out" ||
    fail "the release with every package, signed, ended with status $status: $(cat "$work/out")"
# An arm64 build that hands on its package alone, as tools/dev package-arm64 did once it named
# no debug symbols' package.
QUARNIX_TEST_ARM64_FILES=1 release_run
[ "$status" -ne 0 ] && grep -q "has no quarnix7-dbgsym_1.0.0_arm64.deb$" "$work/out" &&
    grep -q "lacks what it promises" "$work/out" ||
    fail "the release whose arm64 build handed on no debug symbols ended with status $status, not naming them: $(cat "$work/out")"
echo "make-release-test: a failed build ends the release at once, saying so, with the arm64 build and its child; the release's check fails a release that lacks a package, its debug symbols or the apt repository's signature, saying which"
