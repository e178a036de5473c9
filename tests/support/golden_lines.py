# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The puzzle's known answers, worked out by hand, for the tests written in Python: read from
golden-lines.txt, which the C++ tests take too."""
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden-lines.txt")) as _file:
    _lines = [line.rstrip("\n") for line in _file if not line.startswith("#")]

STATEMENT_START = "Among all of the sets of three 3-digit \nprimes there are many that conatin all "
PRIME_LINES = [line for line in _lines if not line.startswith("**")]
FIRST_PRIME_LINE = PRIME_LINES[0]
LAST_PRIME_LINE = PRIME_LINES[-1]
PRIME_LINE_COUNT = len(PRIME_LINES)
ANSWER_LINES = [line for line in _lines if line.startswith("**")]
