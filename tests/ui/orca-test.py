#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Does the puzzle with the keyboard alone under the Orca screen reader, and checks what Orca
says, as it says it: each press's announcement, once; on entering a list its name, its size (all
its lines, not those in view) and its current line, again on coming back to it; and where a line
out of view stands among all the lines, asked with Where Am I. Once more beside another Orca of
the same user, which it leaves alone.

Orca speaks through a speech-dispatcher of the test's own, whose one output module writes down
what it is given to say and plays nothing; Orca is given no way to start a speech-dispatcher of
its own.

Run it inside a D-Bus session on an X server with a window manager, with the program in
QUARNIX7:
    QUARNIX7=PROGRAM dbus-run-session -- orca-test.py
"""
import os
import re
import shutil

from accessibility_bus import BUTTON, EventRecorder, application, find
from desktop_test import DesktopTestCase, main, xdotool
from golden_lines import (ANNOUNCEMENTS, ANSWER_LINES, FIRST_PRIME_LINE, PRIME_LINE_COUNT,
                          PRIME_LINES)

# Each step's keys, the name of the last object the program must report after them (None where
# Orca answers a key of its own), and what Orca must then say, in this order; {button} is the
# name Orca gives a button's role, the one the accessibility bus gives it ("push button" in
# Debian 12, "button" in Debian 13).
STEPS = [
    ("Tab", "Find primes", ["Find primes {button}."]),
    ("space", ANNOUNCEMENTS["primes"], [f"{ANNOUNCEMENTS['primes']}."]),
    ("Tab", FIRST_PRIME_LINE,
     ["3-digit primes.", "List with {size} items.".format(size=PRIME_LINE_COUNT),
      f"{FIRST_PRIME_LINE}."]),
    ("Down", "  2 - 137", ["  2 - 137."]),
    # Down to the 21st line, out of view until then, and Where Am I (keypad Enter).
    (" ".join(["Down"] * 19), PRIME_LINES[20], [f"{PRIME_LINES[20]}."]),
    ("KP_Enter", None, [f"21 of {PRIME_LINE_COUNT}"]),
    ("Home", FIRST_PRIME_LINE, [f"{FIRST_PRIME_LINE}."]),
    ("Down", "  2 - 137", ["  2 - 137."]),
    ("Tab", "Smallest sums", ["Smallest sums."]),
    ("Tab", "Find minimum sum", ["Find minimum sum {button}."]),
    ("space", ANNOUNCEMENTS["sums"], [f"{ANNOUNCEMENTS['sums']}."]),
    ("shift+Tab", ANSWER_LINES[0],
     ["Smallest sums.", "List with {size} items.".format(size=len(ANSWER_LINES)),
      f"{ANSWER_LINES[0]}."]),
    ("shift+Tab", "  2 - 137",
     ["3-digit primes.", "List with {size} items.".format(size=PRIME_LINE_COUNT), "  2 - 137."]),
]


def pattern(phrase):
    """What Orca must say for `phrase`, as a pattern."""
    return re.compile(re.escape(phrase.rstrip(".")))


# Plays nothing, through ALSA's null device, which every ALSA has: without an output that
# opens, speech-dispatcher loads no module and quits, whichever audio plugins are installed.
SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
"""
RECORD_CONF = """GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
AddVoice "en" "MALE1" "en"
"""

# Orca refuses to start while any other process of the same user is named orca. Told of only
# those in its own session, the test's, it starts beside the user's own Orca.
PGREP = """#!/bin/sh
exec {pgrep} -s 0 "$@"
"""


class OrcaTest(DesktopTestCase):
    def setUp(self):
        if shutil.which("orca") is None:
            self.cannot_run("Orca is not installed")
        self.work = self.folder()
        self.spoken = os.path.join(self.work, "spoken")
        open(self.spoken, "w").close()
        self.write("speech/speechd.conf", SPEECHD_CONF)
        self.write("speech/modules/record.conf", RECORD_CONF.format(spoken=self.spoken))
        if shutil.which("pgrep") is not None:  # without it, Orca sees no other Orca anyway
            self.write("bin/pgrep", PGREP.format(pgrep=shutil.which("pgrep")), mode=0o755)

    def write(self, name, text, mode=0o644):
        path = os.path.join(self.work, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)
        os.chmod(path, mode)

    def start_orca(self):
        socket = os.path.join(self.work, "speechd.sock")
        speech_log = open(os.path.join(self.work, "speech.log"), "w")
        self.addCleanup(speech_log.close)
        self.start(["speech-dispatcher", "-C", os.path.join(self.work, "speech"), "-S", socket,
                    "-t", "0", "-s", "-L", self.work], stdout=speech_log, stderr=speech_log)
        self.wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))
        environment = dict(os.environ, SPEECHD_ADDRESS=f"unix_socket:{socket}",
                           SPEECHD_CMD="/bin/false",
                           PATH=os.path.join(self.work, "bin") + os.pathsep + os.environ["PATH"])
        orca_log = open(os.path.join(self.work, "orca.log"), "w")
        self.addCleanup(orca_log.close)
        orca = self.start(["orca", "-u", os.path.join(self.work, "prefs")], environment,
                          stdout=orca_log, stderr=orca_log)
        # Orca takes some seconds to start, many more on a busy machine.
        self.wait_for("Orca on the accessibility bus",
                      lambda: application("orca") or orca.poll() is not None, seconds=120)
        if orca.poll() is not None:
            with open(orca_log.name) as said:
                reason = " ".join(line.strip() for line in said if line.strip())
            self.cannot_run(f"Orca could not start: {reason or 'it gave no reason'}")

    def said(self):
        with open(self.spoken, encoding="utf-8", errors="replace") as spoken:
            return spoken.read().splitlines()

    def spoken_text(self):
        """All it said, as one text: each utterance without its closing full stop."""
        return " ".join(part.rstrip(".") for part in self.said())

    def hear(self, phrase, when, heard):
        """Waits for Orca to say `phrase` in what it said from `heard` on, and returns where it
        ended there. Said whole (Orca 43: "notification 83 lines in 3-digit primes.") or in
        parts (Orca 48: "3-digit primes", "List with 83 items"): the words in order."""
        wanted = pattern(phrase)
        found = self.wait_for(lambda: f"Orca saying {phrase!r} {when} (it said "
                              f"{self.spoken_text()[heard:]!r})",
                              lambda: wanted.search(self.spoken_text(), heard), seconds=60)
        return found.end()

    def do_the_puzzle(self):
        recorder = EventRecorder()
        self.start_orca()
        self.start_program()
        self.wait_for("the statement's focus",
                      lambda: ("focused", "text", "Puzzle statement") in recorder.events)
        button = find(application(), "Find primes", BUTTON).get_localized_role_name()
        # Orca tells of the window and its focus some time after the program, long after it on a
        # slow machine (seconds under emulation). A key pressed while Orca's focus is still the
        # window is taken for a move from the window itself: Orca puts its focus, silently, on
        # whatever has the focus by then, the control the key moved to, and says nothing of it
        # when the program tells of that control. A user hears where the window put them before
        # pressing a key, and so does the test.
        heard = self.hear("Puzzle statement", "as the window opens", 0)
        for key, last, phrases in STEPS:
            phrases = [phrase.format(button=button) for phrase in phrases]
            recorder.clear()
            xdotool("key", "--clearmodifiers", *key.split())
            if last is not None:
                self.wait_for(f"the program's report of {last!r} after {key}",
                              lambda: [name for _, _, name in recorder.told()][-1:] == [last],
                              seconds=60)
            for phrase in phrases:
                heard = self.hear(phrase, f"after {key}", heard)
        # Each press said once, of all Orca said up to the end: a notification shown and an
        # announcement made for one press are both spoken, each as soon as it comes.
        for key, last, _ in STEPS:
            if key == "space":
                self.assertEqual(self.spoken_text().count(last), 1,
                                 f"how often Orca said {last!r}, in {self.spoken_text()!r}")

    def test_the_puzzle_under_orca(self):
        self.do_the_puzzle()

    def test_beside_another_orca_of_the_same_user(self):
        # What Orca takes for another Orca: any process so named, here a copy of sleep.
        other = os.path.join(self.work, "other", "orca")
        os.makedirs(os.path.dirname(other))
        shutil.copy(shutil.which("sleep"), other)
        another = self.start([other, "600"])
        self.do_the_puzzle()
        self.assertIsNone(another.poll(), "the other Orca was ended")


if __name__ == "__main__":
    main()
