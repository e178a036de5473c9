#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What the installed files say of the program, against the program itself and the system: the
desktop entry's values, the manual page's numbers, the licence texts the copyright file cites.

usage: facts-test.py   (with QUARNIX7_DATA, the folder of the built data files, and
                         QUARNIX7_SOURCE, the project's source folder)
"""
import configparser
import os
import re
import unittest

from golden_lines import ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE, PRIME_LINE_COUNT

SOURCE = os.environ["QUARNIX7_SOURCE"]
DATA = os.environ["QUARNIX7_DATA"]
APP_ID = "org.quarnix.quarnix7"

# Each value means something to the desktop: a menu, a search, a terminal opened or not.
DESKTOP_ENTRY = {
    "Type": "Application",
    "Name": "Quarnix #7",
    "GenericName": "Prime Digit Puzzle",
    "Comment": "Find the three 3-digit primes that hold every digit 1 to 9 with the smallest sum",
    "Exec": "quarnix7",
    "Icon": APP_ID,
    "Terminal": "false",
    "Categories": "Game;LogicGame;",
    "Keywords": "prime;puzzle;digit;sum;",
    "StartupWMClass": "quarnix7",
}


def number(line):
    return line.split()[-1]


class InstalledFactsTest(unittest.TestCase):
    def test_the_desktop_entry_says_what_it_should(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(SOURCE, "data", f"{APP_ID}.desktop"))
        self.assertEqual(entry.sections(), ["Desktop Entry"])
        self.assertEqual(dict(entry["Desktop Entry"]), DESKTOP_ENTRY)

    def test_the_manual_page_gives_the_programs_numbers(self):
        with open(os.path.join(DATA, "quarnix7.6")) as page:
            text = " ".join(page.read().split())
        self.assertIn(f"lists the {PRIME_LINE_COUNT} qualifying primes, numbered, from "
                      f"{number(FIRST_PRIME_LINE)} to {number(LAST_PRIME_LINE)}.", text)
        self.assertIn(f'.BR "{ANSWER_LINES[-1]}"', text)

    def test_every_licence_the_copyright_file_cites_is_on_the_system(self):
        with open(os.path.join(DATA, "copyright")) as copyright:
            cited = re.findall(r"/usr/share/common-licenses/[\w.+-]*\w", copyright.read())
        self.assertTrue(cited)
        for path in cited:
            self.assertTrue(os.path.isfile(path), path)


if __name__ == "__main__":
    unittest.main(verbosity=2)
