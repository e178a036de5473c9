#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# One step of a Debian user's life with the project's apt repository, as root on the system it
# runs on (a fresh minimal Debian: apt-repo-debian-test.sh runs it in one), each as the README
# says:
#   add URL KEY VERSION      the README's lines that install the key (KEY, a quarnix7.gpg)
#                            and its deb822 source (its address URL), apt update, apt install
#                            quarnix7: VERSION installed
#   upgrade VERSION          apt update, apt upgrade: VERSION installed
#   refused WORDS            apt update, afresh (as a new user's, with none of the repository's
#                            indexes yet), then apt install --reinstall quarnix7 fail, one of
#                            them saying WORDS (an extended regular expression)
# usage: apt-user-test.sh add URL KEY VERSION | upgrade VERSION | refused WORDS
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/script-test.sh"
say_failures apt-user-test
end_at_failure apt-user-test
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status} ${Version}' quarnix7 2>/dev/null)" = "installed $1" ] ||
        fail "quarnix7 $1 is not installed: $(dpkg-query -W -f='${db:Status-Status} ${Version}' quarnix7 2>&1)"
    [ -x /usr/games/quarnix7 ] || fail "quarnix7 $1 is installed without /usr/games/quarnix7"
}
case ${1:-} in
add)
    url=$2 key=$3 version=$4
    # The README's own lines, run where the key they name is.
    [ "$(basename "$key")" = quarnix7.gpg ] || fail "the README's lines take the key as quarnix7.gpg, not $key"
    steps=$(readme_apt_steps "$here/../../README.md" "" "$url")
    (cd "$(dirname "$key")" && bash -eu) <<<"$steps" || fail "the README's lines failed: $steps"
    grep -qx 'Signed-By: /etc/apt/keyrings/quarnix7.gpg' /etc/apt/sources.list.d/quarnix7.sources ||
        fail "the README's source names no Signed-By key in /etc/apt/keyrings/"
    apt-get update -q >"$work/log" 2>&1 || fail "apt update failed: $(cat "$work/log")"
    ! grep -E '^(W|E):' "$work/log" >&2 || fail "apt update warned"
    apt-get install -y -q quarnix7 >"$work/log" 2>&1 || fail "apt install quarnix7 failed: $(cat "$work/log")"
    installed "$version"
    echo "apt-user-test: installed quarnix7 $version from $url"
    ;;
upgrade)
    version=$2
    apt-get update -q >"$work/log" 2>&1 || fail "apt update failed: $(cat "$work/log")"
    apt-get upgrade -y -q >"$work/log" 2>&1 || fail "apt upgrade failed: $(cat "$work/log")"
    installed "$version"
    echo "apt-user-test: apt upgrade brought quarnix7 $version"
    ;;
refused)
    words=$2
    status=0
    rm -f /var/lib/apt/lists/127.0.0.1*
    apt-get clean
    apt-get update -q >"$work/log" 2>&1 || status=$?
    if [ "$status" -eq 0 ] && ! grep -qE '^(W|E):' "$work/log"; then
        apt-get install -y -q --reinstall quarnix7 >>"$work/log" 2>&1 &&
            fail "apt took the changed repository: $(cat "$work/log")"
    fi
    grep -qE "$words" "$work/log" || fail "apt refused, but without saying /$words/: $(cat "$work/log")"
    echo "apt-user-test: apt refused it: $(grep -m1 -E "$words" "$work/log")"
    ;;
*)
    fail "usage: apt-user-test.sh add URL KEY VERSION | upgrade VERSION | refused WORDS"
    ;;
esac
