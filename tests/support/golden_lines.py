# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The puzzle's known answers, worked out by hand, for the tests written in Python: read from
golden-lines.txt, which the C++ tests take too; and what the program announces after each press,
from announcements.txt."""
import os

_HERE = os.path.dirname(os.path.abspath(__file__))


def _entries(name):
    with open(os.path.join(_HERE, name)) as file:
        return [line.rstrip("\n") for line in file if not line.startswith("#")]


_lines = _entries("golden-lines.txt")

STATEMENT_START = "Among all of the sets of three 3-digit \nprimes there are many that conatin all "
PRIME_LINES = [line for line in _lines if not line.startswith("**")]
FIRST_PRIME_LINE = PRIME_LINES[0]
LAST_PRIME_LINE = PRIME_LINES[-1]
PRIME_LINE_COUNT = len(PRIME_LINES)
ANSWER_LINES = [line for line in _lines if line.startswith("**")]
# By the names announcements.txt gives them: "primes" after "Find primes", "sums" after a "Find
# minimum sum" over the full table, "no-sums" after one before "Find primes".
ANNOUNCEMENTS = {
    name: words.replace("{prime lines}", str(PRIME_LINE_COUNT))
               .replace("{answer lines}", str(len(ANSWER_LINES)))
    for name, _, words in (entry.partition(": ") for entry in _entries("announcements.txt"))}
