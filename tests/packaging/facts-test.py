#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What the installed files say of the program, each against the one place it comes from: the
desktop entry's values; the manual page's and the metainfo's numbers, against the puzzle's
known answers; their version and date, against the changelog; the manual page's exit status,
against the program's; the licence texts the copyright file cites, against the system.

usage: facts-test.py   (with QUARNIX7_DATA, the folder of the built data files,
                         QUARNIX7_SOURCE, the project's source folder, QUARNIX7, the program,
                         and QUARNIX7_FACTS, the build's build-facts.env)
"""
import configparser
import email.utils
import os
import re
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

import build_facts
from golden_lines import ANSWER_LINES, FIRST_PRIME_LINE, LAST_PRIME_LINE, PRIME_LINE_COUNT

SOURCE = os.environ["QUARNIX7_SOURCE"]
DATA = os.environ["QUARNIX7_DATA"]
FACTS = build_facts.read()
APP_ID = FACTS["QUARNIX_APP_ID"]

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


def newest_release():
    """The changelog's newest version and its date, as YYYY-MM-DD."""
    with open(os.path.join(SOURCE, "debian", "changelog")) as changelog:
        text = changelog.read()
    version = re.match(r"quarnix7 \(([^)]+)\)", text).group(1)
    trailer = re.search(r"^ -- .*?  (.+)$", text, re.MULTILINE).group(1)
    return version, email.utils.parsedate_to_datetime(trailer).date().isoformat()


def manual_page():
    with open(os.path.join(DATA, "quarnix7.6")) as page:
        return page.read()


def section(page, name):
    """The text of a manual page's section, its macros' words joined."""
    text = page.split(f".SH {name}\n", 1)[1].split("\n.SH ", 1)[0]
    return " ".join(re.sub(r"^\.[A-Z]+ ?", "", line) for line in text.splitlines()).split()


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

    def test_the_builds_date_is_the_changelogs(self):
        with open(os.path.join(SOURCE, "debian", "changelog")) as changelog:
            trailer = re.search(r"^ -- .*?  (.+)$", changelog.read(), re.MULTILINE).group(1)
        released = email.utils.parsedate_to_datetime(trailer)
        self.assertEqual(FACTS["QUARNIX_SOURCE_DATE_EPOCH"], str(int(released.timestamp())))
        self.assertEqual(FACTS["QUARNIX_RELEASE_DATE"], released.date().isoformat())

    def test_the_manual_page_and_the_metainfo_give_the_changelogs_release(self):
        version, date = newest_release()
        title = manual_page().split("\n.TH ", 1)[1].split("\n", 1)[0]
        self.assertEqual(title, f'QUARNIX7 6 {date} "Quarnix #7 {version}" "Games Manual"')
        metainfo = ElementTree.parse(os.path.join(DATA, f"{APP_ID}.metainfo.xml"))
        releases = [(r.get("version"), r.get("date")) for r in metainfo.iter("release")]
        self.assertEqual(releases[0], (version, date))

    def test_the_metainfo_gives_the_programs_numbers(self):
        metainfo = ElementTree.parse(os.path.join(DATA, f"{APP_ID}.metainfo.xml")).getroot()
        told = " ".join(" ".join(metainfo.find(part).itertext()) for part in ("summary", "description"))
        told = " ".join(told.split())
        self.assertIn(f'"Find primes" lists the {PRIME_LINE_COUNT} qualifying primes', told)
        # Every number it states is one of the puzzle's: 3 digits, 1 to 9, the count, its name.
        stated = set(re.findall(r"\b\d+\b", told))
        self.assertLessEqual(stated, {"3", "1", "9", "7", str(PRIME_LINE_COUNT)}, told)

    def test_the_manual_pages_exit_status_is_the_programs(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        no_window = subprocess.run([os.environ["QUARNIX7"]], env=environment,
                                   capture_output=True).returncode
        status = " ".join(section(manual_page(), "EXIT STATUS"))
        self.assertTrue(status.startswith("0 when the window is closed"), status)
        self.assertIn(f"; {no_window} when no window can be opened", status)

    def test_every_licence_the_copyright_file_cites_is_on_the_system(self):
        with open(os.path.join(DATA, "copyright")) as copyright:
            cited = re.findall(r"/usr/share/common-licenses/[\w.+-]*\w", copyright.read())
        self.assertTrue(cited)
        for path in cited:
            self.assertTrue(os.path.isfile(path), path)


if __name__ == "__main__":
    unittest.main(verbosity=2)
