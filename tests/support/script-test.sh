# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Sourced by the shell tests: what they share.

# allowance SECONDS: how long to allow for what a test waits for, SECONDS on a busy machine,
# multiplied for a slower one by the whole number in QUARNIX_TEST_TIME_FACTOR. Every wait is
# for a condition; this only bounds it.
allowance() {
    echo $(($1 * ${QUARNIX_TEST_TIME_FACTOR:-1}))
}

# say_failures NAME: under `set -e`, a command that fails ends the test with its line, its
# words and its status, never with a bare status.
say_failures() {
    set -E
    # shellcheck disable=SC2064
    trap "echo \"$1: line \${LINENO}: '\${BASH_COMMAND}' exited with status \$?\" >&2" ERR
}
