#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# What tools/dev installs for each command, as a minimal Debian 12 would get it: apt resolves
# each list against an empty package database, and what that brings must hold every program
# and file the command uses, and nothing of what it does not. Also the deb-src entries it would
# derive from apt's own configuration, disabled entries left out. And that an apt that has to
# install waits for another apt's lock, and says so while it waits, with apt's stand-in and with
# apt itself against a lock really held.
# usage: dev-test.sh SOURCE-DIR
set -uo pipefail
source=${1:?usage: dev-test.sh SOURCE-DIR}
dev=$source/tools/dev
. "$source/tests/support/script-test.sh"

work=$(mktemp -d)
holder= waiting=
trap 'kill $holder $waiting 2>/dev/null; rm -rf "$work"' EXIT
: >"$work/empty-status"
count_failures dev-test

# What apt would install for `tools/dev COMMAND` on a system with nothing installed.
closure() {
    # shellcheck disable=SC2046
    apt-get install -s -o Dir::State::status="$work/empty-status" --no-install-recommends \
        $("$dev" packages "$1") | awk '$1 == "Inst" { print $2 }'
}

# The machine's own library folder (x86_64-linux-gnu on amd64).
libraries=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# Each command: the package that must come with it, and the program or file of that package it
# uses (checked against the package that holds it here, where it is installed). A package of
# the release's own version is a pattern (g++-[0-9]* is g++-12 on Debian 12, g++-14 on 13).
needs() {
    case "$1" in
    run) echo "cmake cmake; ninja-build ninja; dpkg-dev dpkg-parsechangelog; g++-[0-9]* g++; qt6-base-dev-tools /usr/lib/qt6/libexec/moc
        fonts-liberation2 /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf" ;;
    package) needs run; echo "dpkg-dev dpkg-buildflags; dpkg-dev dpkg-shlibdeps; dpkg-dev dpkg-buildpackage; debhelper dh" ;;
    bench) needs package; echo "xvfb Xvfb; pkgconf-bin pkg-config" ;;
    screenshot) needs run; echo "xvfb Xvfb; openbox openbox; xdotool xdotool; imagemagick-[0-9]*.q16 import" ;;
    windows) needs package; echo "g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix
        wine wine; x11-apps xwd; fontconfig fc-list; wixl wixl; xvfb Xvfb; openbox openbox; wmctrl wmctrl; x11-utils xwininfo
        python3-olefile /usr/lib/python3/dist-packages/olefile/__init__.py; msitools msiinfo
        unzip unzip; diffoscope-minimal diffoscope" ;;
    test-debian13) echo "debootstrap debootstrap; util-linux unshare" ;;
    test-arm64) needs test-debian13; echo "qemu-user-static qemu-aarch64-static; binfmt-support update-binfmts" ;;
    test-core-arm64) echo "cmake cmake; ninja-build ninja; g++-[0-9]*-aarch64-linux-gnu aarch64-linux-gnu-g++
        googletest /usr/src/googletest/CMakeLists.txt; qemu-user qemu-aarch64" ;;
    test) needs bench; echo "openbox openbox; xdotool xdotool; wmctrl wmctrl; x11-utils xwininfo
        x11-utils xmessage; weston weston; orca orca; speech-dispatcher speech-dispatcher
        dbus-daemon dbus-run-session; lintian lintian; devscripts hardening-check; man-db man
        desktop-file-utils desktop-file-validate; appstream appstreamcli; reuse reuse
        diffoscope-minimal diffoscope; gdb gdb; apt-utils apt-ftparchive
        clang-format-[0-9]* clang-format; git git; gpg gpg; gpgv gpgv; qt6ct $libraries/qt6/plugins/platformthemes/libqt6ct.so
        qt6-gtk-platformtheme $libraries/qt6/plugins/platformthemes/libqgtk3.so
        python3-gi /usr/lib/python3/dist-packages/gi/__init__.py; locales /usr/share/i18n/locales/en_US" ;;
    esac
}

# What a command must not bring: the test frameworks and tools it has no use for.
unused() {
    case "$1" in
    run | package) echo "libgtest-dev googletest orca weston lintian xvfb" ;;
    bench | screenshot) echo "orca weston lintian speech-dispatcher" ;;
    test-debian13 | test-arm64) echo "orca weston qt6-base-dev g++" ;;
    test-core-arm64) echo "orca weston qt6-base-dev libgtest-dev" ;;
    *) echo "" ;;
    esac
}

# apt resolves each command's list on its own core: it takes a while.
commands="run package bench screenshot windows test test-debian13 test-arm64"
# Cross-building for arm64 is for other machines: on arm64 Debian's aarch64-linux-gnu compiler
# is the machine's own.
[ "$(dpkg --print-architecture)" = arm64 ] || commands+=" test-core-arm64"
for command in $commands; do
    closure "$command" >"$work/$command.closure" 2>"$work/$command.err" &
done
wait
for command in $commands; do
    brought=$(cat "$work/$command.closure")
    if [ -z "$brought" ]; then
        fail "$command: apt cannot resolve its packages: $(cat "$work/$command.err")"
        continue
    fi
    while read -r package used; do
        [ -n "$package" ] || continue
        # shellcheck disable=SC2053
        matching=$(while read -r name; do [[ $name == $package ]] && echo "$name"; done <<<"$brought")
        [ -n "$matching" ] || fail "$command: does not bring $package, for $used"
        path=$used
        [ "${path#/}" != "$path" ] || path=$(command -v "$used" 2>/dev/null) || continue
        [ -e "$path" ] || continue
        owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null | cut -d: -f1)
        [ -z "$owner" ] || grep -qxF "$owner" <<<"$matching" ||
            fail "$command: $used is $owner's, not that of $package it brings ($matching)"
    done < <(needs "$command" | tr ';' '\n' | sed 's/^ *//')
    for package in $(unused "$command"); do
        ! grep -qx "$package" <<<"$brought" || fail "$command: brings $package, which it does not use"
    done
    echo "dev-test: $command: $(wc -l <<<"$brought") packages on a minimal system"
done

# The deb-src entries derived from apt's configuration, in both of its formats.
mkdir -p "$work/apt/sources.list.d"
echo "deb http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
cat >"$work/apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Enabled: no
SOURCES
expected="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian bookworm main"
derived=$("$dev" source-entries "$work/apt")
[ "$derived" = "$expected" ] || fail "derived source entries:
$derived
expected:
$expected"

# A missing package installed while another apt holds the lock, where either of apt's steps
# fails: stand-ins for apt-get, sudo and dpkg-query record what they are asked, apt says that
# it waits, as apt does, and fails at the step $APT_FAILS names, which ends tools/dev with
# words before it builds anything, leaving no log behind.
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<'APT'
#!/bin/sh
echo "$*" >>"$APT_CALLS"
case " $* " in
*" -s "*) echo "Inst wanted (1 Debian:12/stable [all])" ;;
*" $APT_FAILS "*) echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend"; exit 100 ;;
esac
APT
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
for failing in update install; do
    rm -rf "$work/tmp" "$work/apt-calls" && mkdir "$work/tmp"
    said=$(APT_FAILS=$failing APT_CALLS=$work/apt-calls PATH=$work/bin:$PATH TMPDIR=$work/tmp \
        "$dev" package 2>&1)
    status=$?
    calls=$(cat "$work/apt-calls" 2>/dev/null)
    [ "$status" -ne 0 ] || fail "apt-get $failing failing: tools/dev package went on: $said"
    steps=update
    [ "$failing" = update ] || steps="update install"
    for call in $steps; do
        grep -E "^-o DPkg::Lock::Timeout=[1-9][0-9]* .*\b$call\b" <<<"$calls" | grep -qv -- ' -s ' ||
            fail "apt-get $call does not wait for a held lock; tools/dev asked apt-get: $calls"
    done
    grep -q "Waiting for cache lock" <<<"$said" ||
        fail "apt-get $failing failing: tools/dev does not say that apt waits for its lock: $said"
    grep -q "could not install the packages" <<<"$said" ||
        fail "apt-get $failing failing: tools/dev does not say that apt failed: $said"
    left=$(ls -A "$work/tmp")
    [ -z "$left" ] || fail "apt-get $failing failing: tools/dev left $left in the temporary folder"
done

# A real apt that another holds a real lock against: apt-get itself, with its state, lists,
# cache and sources in a folder of the test's own (APT_CONFIG), where the test holds, as another
# apt does, the lock of dpkg's folder (which apt-get install waits for, telling so only when not
# at -qq, and apt 3 only once done) or of the package lists (which apt-get update does not wait for). No apt of the
# machine's sees either lock. tools/dev says that it waits while the lock is held, then goes on
# once it is let go (to find nothing to install, with no sources).
real=$work/real
mkdir -p "$real/bin" "$real/dpkg" "$real/state/lists/partial" "$real/cache/archives/partial" \
    "$real/parts" "$real/log" "$real/tmp"
: >"$real/dpkg/status"
: >"$real/sources.list"
cat >"$real/apt.conf" <<CONF
Dir::State "$real/state";
Dir::State::status "$real/dpkg/status";
Dir::Cache "$real/cache";
Dir::Etc::SourceList "$real/sources.list";
Dir::Etc::SourceParts "$real/parts";
Dir::Log "$real/log";
CONF
cp "$work/bin/dpkg-query" "$work/bin/sudo" "$real/bin/"
while read -r lock words; do
    rm -f "$real/held" "$real/said"
    /usr/bin/python3 -c 'import fcntl, sys, time
held = open(sys.argv[1], "a")
fcntl.lockf(held, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)' "$real/$lock" "$real/held" &
    holder=$!
    until [ -e "$real/held" ] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.05; done
    APT_CONFIG=$real/apt.conf PATH=$real/bin:$PATH TMPDIR=$real/tmp "$dev" package 2>"$real/said" &
    waiting=$!
    deadline=$((SECONDS + $(allowance 60)))
    until grep -qi "$words" "$real/said" || ! kill -0 "$waiting" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
        sleep 0.05
    done
    grep -qi "$words" "$real/said" && kill -0 "$waiting" 2>/dev/null ||
        fail "with $lock held, tools/dev did not say while it waited that it waits: $(cat "$real/said")"
    kill "$holder"
    wait "$holder" 2>/dev/null
    holder=
    deadline=$((SECONDS + $(allowance 60)))
    while kill -0 "$waiting" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    if kill -0 "$waiting" 2>/dev/null; then
        kill "$waiting"
        fail "with $lock let go, tools/dev still waited $(allowance 60) s later: $(cat "$real/said")"
    fi
    wait "$waiting" 2>/dev/null
    waiting=
done <<'LOCKS'
dpkg/lock-frontend waiting for
state/lists/lock waiting for another apt: Could not get lock
LOCKS

[ "$failures" -eq 0 ]
