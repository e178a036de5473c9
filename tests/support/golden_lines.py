# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The puzzle's known answers, worked out by hand, for the tests written in Python."""

STATEMENT_START = "Among all of the sets of three 3-digit \nprimes there are many that conatin all "
FIRST_PRIME_LINE = "  1 - 127"
LAST_PRIME_LINE = " 83 - 983"
PRIME_LINE_COUNT = 83
ANSWER_LINES = ["** 127+463+859=1449", "** 149+257+683=1089", "** 149+263+587=999"]
