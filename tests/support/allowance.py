# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""How long the tests allow for what they wait for. Every wait is for a condition; these
allowances only bound it, and suit a machine under load. QUARNIX_TEST_TIME_FACTOR, a whole
number, multiplies them for a slower one."""
import os

FACTOR = int(os.environ.get("QUARNIX_TEST_TIME_FACTOR") or 1)


def allowance(seconds):
    """SECONDS on a busy machine, stretched by the factor."""
    return seconds * FACTOR
