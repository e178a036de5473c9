#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# What tools/dev installs for each command, as a minimal Debian 12 would get it: apt resolves
# each list against an empty package database, and what that brings must hold every program
# and file the command uses, and nothing of what it does not; so too debian/control's
# Build-Depends, all a clean builder of the package has. Also the deb-src entries it would
# derive from apt's own configuration, disabled entries left out. And that an apt that has to
# install waits for another apt's lock, and says so while it waits, with apt's stand-in and with
# apt itself against a lock really held. And that tools/dev test ends as ctest did, and, in CI,
# fails where ctest says a test did not run.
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

# What apt would install for `tools/dev COMMAND` on a system with nothing installed; for
# build-dep, what the Debian package's build gets from debian/control's Build-Depends, as
# apt-get build-dep resolves them (with build-essential): all a clean builder has, as Debian's.
closure() {
    if [ "$1" = build-dep ]; then
        apt-get build-dep -s -o Dir::State::status="$work/empty-status" "$source"
    else
        # shellcheck disable=SC2046
        apt-get install -s -o Dir::State::status="$work/empty-status" --no-install-recommends \
            $("$dev" packages "$1")
    fi | awk '$1 == "Inst" { print $2 }'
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
    build-dep) echo "cmake cmake; ninja-build ninja; dpkg-dev dpkg-buildpackage; debhelper dh; g++-[0-9]* g++
        qt6-base-dev-tools /usr/lib/qt6/libexec/moc; qt6-base-dev $libraries/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ;;
    test-debian13) echo "debootstrap debootstrap; util-linux unshare" ;;
    test-apt-repo) needs package; needs test-debian13; echo "apt-utils apt-ftparchive; gpg gpg; gpgv gpgv; git git" ;;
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
    run | package | build-dep) echo "libgtest-dev googletest orca weston lintian xvfb" ;;
    bench | screenshot) echo "orca weston lintian speech-dispatcher" ;;
    test-debian13 | test-arm64) echo "orca weston qt6-base-dev g++" ;;
    test-core-arm64) echo "orca weston qt6-base-dev libgtest-dev" ;;
    *) echo "" ;;
    esac
}

# apt resolves each command's list on its own core: it takes a while.
commands="run package build-dep bench screenshot windows test test-debian13 test-apt-repo test-arm64"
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

# A missing package installed while apt fails or another apt holds its lock. apt's own
# configuration (APT_CONFIG) is in a folder of the test's own, its state, lists, cache and
# sources, so that the locks tools/dev looks at and waits for are the test's (no apt of the
# machine's sees them), and stand-ins for sudo and dpkg-query (every package missing) record
# nothing. Each case runs `tools/dev package`, which ends with words before it builds anything,
# and leaves no log behind.
apt=$work/apt-state
mkdir -p "$apt/dpkg" "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/log" \
    "$work/bin" "$work/real-bin"
: >"$apt/dpkg/status"
: >"$apt/sources.list"
cat >"$apt/apt.conf" <<CONF
Dir::State "$apt/state";
Dir::State::status "$apt/dpkg/status";
Dir::Cache "$apt/cache";
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/parts";
Dir::Log "$apt/log";
CONF
# apt-get's stand-in: records what it is asked, plans one new package and one upgrade, and does
# at each step what APT_UPDATE or APT_INSTALL says: succeed, fail, meet a lock other apts keep
# (saying each second that it waits, as apt does, then giving up), wait so and then fail for
# another reason, or meet a lock only the first time (another apt took it between tools/dev's
# look and apt's own taking).
cat >"$work/bin/apt-get" <<'APT'
#!/bin/sh
echo "$*" >>"$APT_CALLS"
case " $* " in
*" -s "*)
    case ${APT_PLAN:-one-each} in
    one-each) printf 'Inst wanted (1 Debian:12/stable [all])\nInst older [0.9] (1 Debian:12/stable [all])\n' ;;
    two-new) printf 'Inst wanted (1 Debian:12/stable [all])\nInst needed (1 Debian:12/stable [all])\n' ;;
    nothing) ;;
    fails) echo "E: Unable to locate package wanted" >&2; exit 100 ;;
    esac
    exit 0 ;;
*" update "*) does=$APT_UPDATE ;;
*) does=$APT_INSTALL ;;
esac
held="Could not get lock /var/lib/dpkg/lock-frontend. It is held by process"
wait() {
    for second in $(seq 15); do echo "Waiting for cache lock: $held 1 (apt-get)..."; done
    for second in $(seq 14); do echo "Waiting for cache lock: $held 2 (unattended-upgr)..."; done
}
case $does in
ok) exit 0 ;;
raced) [ -e "$APT_CALLS.raced" ] && exit 0; : >"$APT_CALLS.raced"; echo "E: $held 1 (apt-get)"; exit 100 ;;
held) wait; echo "E: $held 2 (unattended-upgr)"; exit 100 ;;
waited) wait; echo "E: Sub-process /usr/bin/dpkg returned an error code (1)"; exit 100 ;;
*) echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease"; exit 100 ;;
esac
APT
# apt-get itself, recording what it is asked.
printf '#!/bin/sh\necho "$*" >>"$APT_CALLS"\nexec /usr/bin/apt-get "$@"\n' >"$work/real-bin/apt-get"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
cp "$work/bin/dpkg-query" "$work/bin/sudo" "$work/real-bin/"
chmod +x "$work/bin/"* "$work/real-bin/"*

# start_dev BIN [VAR=VALUE...]: tools/dev package in the background, with the stand-ins of BIN.
start_dev() {
    rm -rf "$work/tmp" "$work/apt-calls" "$work/apt-calls.raced" && mkdir "$work/tmp" && : >"$work/apt-calls"
    env APT_CALLS="$work/apt-calls" APT_CONFIG="$apt/apt.conf" PATH="$1:$PATH" TMPDIR="$work/tmp" "${@:2}" \
        "$dev" package >"$work/said" 2>&1 &
    waiting=$!
}
# finish_dev CASE: waits for it to end, sets `said` and `calls`, and fails a run that went on
# or left its log.
finish_dev() {
    local deadline=$((SECONDS + $(allowance 60)))
    while kill -0 "$waiting" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    kill -0 "$waiting" 2>/dev/null && { kill "$waiting"; fail "$1: tools/dev still ran $(allowance 60) s later"; }
    local status=0
    wait "$waiting" || status=$?
    waiting=
    said=$(cat "$work/said")
    calls=$(cat "$work/apt-calls")
    [ "$status" -ne 0 ] || fail "$1: tools/dev package went on: $said"
    local left
    left=$(ls -A "$work/tmp")
    [ -z "$left" ] || fail "$1: tools/dev left $left in the temporary folder"
}
# The installing steps asked of apt-get (not its -s plan).
installs() { grep -v -- ' -s ' <<<"$calls" | grep -w install; }
# hold LOCK: another apt's lock on $apt/LOCK, held by a process of the test until let_go.
hold() {
    rm -f "$work/held"
    /usr/bin/python3 -c 'import fcntl, sys, time
held = open(sys.argv[1], "a")
fcntl.lockf(held, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)' "$apt/$1" "$work/held" &
    holder=$!
    until [ -e "$work/held" ] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.05; done
}
let_go() { kill "$holder"; wait "$holder" 2>/dev/null; holder=; }

# apt failing at a step: said, with the command to run as root.
while read -r update install case; do
    start_dev "$work/bin" APT_UPDATE="$update" APT_INSTALL="$install"
    finish_dev "$case"
    grep -q "could not install the packages; run as root:" <<<"$said" ||
        fail "$case: tools/dev does not say that apt failed, and what to run: $said"
done <<'CASES'
fails ok apt-get update failing
ok fails apt-get install failing
raced fails apt-get update meeting a lock taken after tools/dev looked
CASES
[ "$(grep -wc update <<<"$calls")" -eq 2 ] ||
    fail "apt-get update meeting a lock taken after tools/dev looked: not tried again: $calls"
grep -q "^tools/dev: installing .*: 1 new package and 1 upgrade with what they need (waiting up to 10 minutes" <<<"$said" ||
    fail "tools/dev does not count the new package and the upgrade apt plans, as apt does: $said"
# What apt plans, counted as apt counts it: two new and no upgrade, nothing (all there
# already but unconfigured), or no plan where apt-get -s fails.
while read -r plan counted; do
    start_dev "$work/bin" APT_UPDATE=ok APT_INSTALL=fails APT_PLAN="$plan"
    finish_dev "apt planning $plan"
    grep -q "^tools/dev: installing .*: $counted with what they need" <<<"$said" ||
        fail "apt planning $plan: tools/dev does not say '$counted': $said"
done <<'PLANS'
two-new 2 new packages
nothing 0 new packages
fails 0 new packages
PLANS

# apt-get install meeting a lock other apts keep, saying so each second: its first word of it
# said once, as it comes, and not again; no command given to run as root, which would meet the
# same lock.
start_dev "$work/bin" APT_UPDATE=ok APT_INSTALL=held
finish_dev "apt-get install meeting a held lock"
[ "$(grep -c "^tools/dev: Waiting for cache lock: .* process 1 (apt-get)" <<<"$said")" -eq 1 ] &&
    [ "$(grep -ci "waiting for cache lock" <<<"$said")" -eq 1 ] ||
    fail "apt-get install meeting a held lock: apt's waiting not said once: $said"
grep -q "run tools/dev again once it is done" <<<"$said" && ! grep -q "run as root" <<<"$said" ||
    fail "apt-get install meeting a held lock: not told to run tools/dev again, or told to run apt as root: $said"
grep -qE "^-o DPkg::Lock::Timeout=(600|599) install " <<<"$(installs)" ||
    fail "apt-get install is not given the wait's 10 minutes to wait for a lock: $calls"

# apt-get install waiting so, then failing otherwise: apt's words shown, each line of its
# waiting once, and the command to run as root.
start_dev "$work/bin" APT_UPDATE=ok APT_INSTALL=waited
finish_dev "apt-get install failing after a wait"
[ "$(grep -c "^tools/dev: Waiting for cache lock" <<<"$said")" -eq 1 ] &&
    [ "$(grep -c "^Waiting for cache lock" <<<"$said")" -le 2 ] &&
    grep -q "^E: Sub-process /usr/bin/dpkg returned an error code (1)" <<<"$said" &&
    grep -q "could not install the packages; run as root:" <<<"$said" ||
    fail "apt-get install failing after a wait: not said once that it waited, or apt's words or the command to run missing: $said"

# apt-get itself, against a lock another apt really holds, of dpkg's folder (which apt-get
# install waits for, telling so only when not at -qq, and apt 3 only once done) or of the
# package lists (which apt-get update does not wait for): tools/dev says in its own words, once,
# while the lock is held, that it waits and for whom; runs no apt step that takes that lock
# before it is let go; then goes on (to find nothing to install, with no sources), giving
# apt-get only what is left of the 10 minutes to wait.
while read -r lock step; do
    hold "$lock"
    start_dev "$work/real-bin"
    start=$SECONDS
    expected="tools/dev: waiting up to 10 minutes for another apt (process $holder, python3), which holds $apt/$lock"
    deadline=$((SECONDS + $(allowance 60)))
    until grep -qF "$expected" "$work/said" || ! kill -0 "$waiting" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
        sleep 0.05
    done
    # Some seconds of waiting, to be taken from what apt-get is given.
    until [ $SECONDS -ge $((start + 3)) ] || ! kill -0 "$waiting" 2>/dev/null; do sleep 0.05; done
    kill -0 "$waiting" 2>/dev/null || fail "with $lock held, tools/dev did not wait: $(cat "$work/said")"
    [ "$(grep -cF "$expected" "$work/said")" -eq 1 ] && [ "$(grep -c "^tools/dev: waiting" "$work/said")" -eq 1 ] &&
        ! grep -qi "waiting for cache lock" "$work/said" ||
        fail "with $lock held, tools/dev did not say once, as it waited: '$expected'; it said: $(cat "$work/said")"
    ! grep -qw "$step" <<<"$(grep -v -- ' -s ' "$work/apt-calls")" ||
        fail "with $lock held, tools/dev ran apt-get $step: $(cat "$work/apt-calls")"
    let_go
    finish_dev "with $lock let go"
    timeout=$(installs | sed -n 's/^-o DPkg::Lock::Timeout=\([0-9]*\) .*/\1/p')
    [ -n "$timeout" ] && [ "$timeout" -le 598 ] ||
        fail "with $lock let go after some seconds, apt-get install was given ${timeout:-no} seconds to wait, not what was left of 600: $calls"
done <<'LOCKS'
dpkg/lock-frontend install
state/lists/lock update
LOCKS

# Another apt that keeps dpkg's lock through the whole wait (here 2 seconds): tools/dev says
# so, and that nothing was installed, asks apt-get to wait no longer, and gives no command
# to run as root, which would meet the same lock.
hold dpkg/lock-frontend
start_dev "$work/real-bin" QUARNIX_APT_LOCK_WAIT=2
finish_dev "a lock kept through the wait"
grep -qF "tools/dev: another apt still holds $apt/dpkg/lock-frontend (process $holder, python3) after 2 seconds; nothing was installed: run tools/dev again once it is done" <<<"$said" &&
    ! grep -q "run as root" <<<"$said" ||
    fail "a lock kept through the wait: not said so, or a command to run as root given: $said"
[ -z "$(installs)" ] || fail "a lock kept through the wait: apt-get install run after it: $calls"
let_go

# tools/dev test, with stand-ins for cmake and ctest in a project of its own: its status is
# ctest's, and in CI a test that ctest says did not run fails it, from this run's results
# file alone; where ctest writes none, the last run's is not read in its place.
project=$work/project
mkdir -p "$project/tools" "$project/build/dev" "$work/test-bin"
cp -r "$dev" "$source/tools/packages" "$project/tools/"
: >"$project/build/dev/CMakeCache.txt"
printf '#!/bin/sh
echo installed
' >"$work/test-bin/dpkg-query"
printf '#!/bin/sh
exit 0
' >"$work/test-bin/cmake"
cat >"$work/test-bin/ctest" <<'CTEST'
#!/bin/sh
ran='<testcase name="a.ran" status="run"/>'
skipped='<testcase name="a.skipped" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/></testcase>'
case $CTEST_WRITES in
ran) echo "<testsuite>$ran</testsuite>" >build/dev/test-results.xml ;;
skipped) echo "<testsuite>$ran$skipped</testsuite>" >build/dev/test-results.xml ;;
esac
exit "$CTEST_STATUS"
CTEST
chmod +x "$work/test-bin/"*
while read -r ci writes ctest_status expected case; do
    echo '<testsuite><testcase name="a.last" status="run"/></testsuite>' >"$project/build/dev/test-results.xml"
    said=$(env CI="$ci" CTEST_WRITES="$writes" CTEST_STATUS="$ctest_status" PATH="$work/test-bin:$PATH" \
        TMPDIR="$work" "$project/tools/dev" test 2>&1)
    status=$?
    [ "$((status != 0))" -eq "$expected" ] ||
        fail "tools/dev test, $case: status $status: $said"
done <<'RUNS'
true ran 0 0 in CI, every test run
true skipped 0 1 in CI, a test skipped
false skipped 0 0 CI=false, a test skipped
true ran 8 1 a test failing
true none 0 1 ctest writing no results file
RUNS

[ "$failures" -eq 0 ]
