# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Sourced by the shell tests: what they share.

# allowance SECONDS: how long to allow for what a test waits for, SECONDS on a busy machine,
# multiplied for a slower one by the whole number in QUARNIX_TEST_TIME_FACTOR. Every wait is
# for a condition; this only bounds it.
allowance() {
    echo $(($1 * ${QUARNIX_TEST_TIME_FACTOR:-1}))
}

# cannot_run NAME REASON: ends a test that cannot run here. For a developer it is skipped,
# saying "cannot run here" and why, which ctest's skip code (77) and tools/dev's summary take;
# in CI (CI set, and not "false") it fails, saying why: there a skip would let the test vanish
# without a word. tests/support/desktop_test.py's cannot_run and window_tests do the same.
cannot_run() {
    if [ -n "${CI:-}" ] && [ "$CI" != false ]; then
        echo "$1: cannot run here, which fails it in CI: $2" >&2
        exit 1
    fi
    echo "$1: cannot run here: $2"
    exit 77
}

# say_failures NAME: under `set -e`, a command that fails ends the test with its line, its
# words and its status, never with a bare status.
say_failures() {
    set -E
    # shellcheck disable=SC2064
    trap "echo \"$1: line \${LINENO}: '\${BASH_COMMAND}' exited with status \$?\" >&2" ERR
}

# end_at_failure NAME: a test that ends at its first failure: fail() says what failed, as
# NAME, and ends the test with status 1.
end_at_failure() {
    failing_test=$1
    fail() {
        echo "$failing_test: $*" >&2
        exit 1
    }
}

# count_failures NAME: a test of several cases that goes on past a failing one: fail() says
# what failed, as NAME, and counts it in `failures`, for the test to end on. A test that forgets
# to end on them (`[ "$failures" -eq 0 ] || exit 1`) fails still: fail() adds that ending to the
# EXIT trap in force, after the test's own cleanup, so that it holds whatever trap the test set
# before the failing case. Only in the test's own shell: in a subshell the trap would run the
# test's cleanup early, and the count is lost there anyway.
count_failures() {
    failures=0
    failing_test=$1
    counting_shell=$BASHPID
    fail() {
        echo "$failing_test: $*" >&2
        failures=$((failures + 1))
        [ "$BASHPID" = "$counting_shell" ] || return 0
        local set
        set=$(trap -p EXIT)
        case $set in *end_on_failures*) return 0 ;; esac
        eval "set -- $set"
        trap -- "${3:+$3
}end_on_failures" EXIT
    }
}
end_on_failures() {
    [ "$failures" -eq 0 ] || { echo "$failing_test: $failures case(s) failed" >&2; exit 1; }
}

# library_search_paths ELF...: the library search paths (RPATH, RUNPATH) the files' dynamic
# sections name, none where they name none; fails, with readelf's words, where readelf cannot
# read one: a search for them in nothing would find none, and so pass. readelf exits 0 on a
# truncated file, saying only "Error: ... extends past end of file": its words fail it too.
library_search_paths() {
    local dynamic
    dynamic=$(readelf -d "$@" 2>&1) || { echo "readelf -d $* failed (status $?): $dynamic" >&2; return 1; }
    if grep -E '^readelf: (Error|Warning):' >&2 <<<"$dynamic"; then
        echo "readelf -d $* could not read them whole" >&2
        return 1
    fi
    grep -E 'R(UN)?PATH' <<<"$dynamic" || true
}

# zip_members ZIP: each member's name, date, mode and CRC, a line each, in the zip's order.
zip_members() {
    python3 -c 'import sys, zipfile
for m in zipfile.ZipFile(sys.argv[1]).infolist(): print(m.filename, m.date_time, oct(m.external_attr >> 16), m.CRC)' "$1"
}

# readme_apt_steps README ROOT URL: the README's steps for a Debian user that add the project's
# apt repository, as commands, to be run in the folder that holds the key (quarnix7.gpg): its
# lines from installing the key to writing the deb822 source, without sudo, each absolute path
# under ROOT (empty for the system's own), the source's address URL. A test that follows these,
# rather than steps of its own, meets a README whose key goes where its Signed-By does not look.
readme_apt_steps() {
    awk '/^sudo install -d /, /^SOURCES$/' "$1" | sed -e 's/^sudo //' -e "s| /| $2/|g" -e "s|^URIs: .*|URIs: $3|"
}

# other_filesystem PATH: a writable folder on a filesystem of another kind than PATH's (a tmpfs
# where PATH is on disk, or the reverse) with 1 GiB free, or nothing where there is none.
other_filesystem() {
    local kind candidate
    kind=$(stat -f -c %T "$1")
    for candidate in /dev/shm /var/tmp "$HOME" "${TMPDIR:-/tmp}"; do
        if [ -d "$candidate" ] && [ -w "$candidate" ] && [ "$(stat -f -c %T "$candidate")" != "$kind" ] &&
            [ "$(df --output=avail -k "$candidate" | tail -n1)" -gt 1048576 ]; then
            echo "$candidate"
            return
        fi
    done
}

# hardening_options: what hardening-check must be told to leave out on this machine, where no
# build could pass it. Control flow integrity (x86's CET marks) needs every start file the C
# library gives the linker marked, which neither Debian 12's nor 13's are; hardening-check 2.25
# (Debian 13) checks branch protection by AArch64's marks, which no other machine's programs
# carry.
hardening_options() {
    local start
    start=$(gcc -print-file-name=Scrt1.o)
    grep -q 'x86 feature: IBT, SHSTK' <<<"$(readelf -n "$start" 2>/dev/null)" || echo --nocfprotection
    if [ "$(uname -m)" != aarch64 ] && grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1)"; then
        echo --nobranchprotection
    fi
}

# unmarked_objects FOLDER: fails, naming them, where objects compiled in FOLDER carry no
# branch protection marks of this machine's kind (x86's IBT and SHSTK, AArch64's BTI and PAC);
# on a machine of another kind, or where FOLDER holds no object, there is nothing to look at,
# which fails too.
unmarked_objects() {
    local mark objects object unmarked=
    case $(uname -m) in
    x86_64) mark='x86 feature: IBT, SHSTK' ;;
    aarch64) mark='AArch64 feature: BTI, PAC' ;;
    *) echo "no branch protection marks known for $(uname -m)"; return 1 ;;
    esac
    objects=$(find "$1" -name '*.o')
    [ -n "$objects" ] || { echo "no objects in $1"; return 1; }
    while read -r object; do
        readelf -n "$object" | grep -qF "$mark" || unmarked+=" $object"
    done <<<"$objects"
    [ -z "$unmarked" ] || { echo "($mark):$unmarked"; return 1; }
}
