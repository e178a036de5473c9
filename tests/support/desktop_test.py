# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The shape of the tests that use the program from outside: a test case whose clean-up ends
every process it started and removes every folder it made, also when the test fails or is
interrupted, and waits that fail the test saying what never came."""
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from accessibility_bus import pump
from allowance import allowance

# The program under test, as CMake names it.
PROGRAM = os.environ.get("QUARNIX7", "quarnix7")

_running = []


def xdotool(*arguments):
    """Sends keys or pointer moves to the X server in DISPLAY, as a user's hands would."""
    subprocess.run(["xdotool", *arguments], check=True)


def end(process):
    """Ends a process started by DesktopTestCase.start, and whatever it started in its group."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(allowance(10))
    except (ProcessLookupError, subprocess.TimeoutExpired):
        pass
    # What ignores SIGTERM, and the helpers a process leaves behind in its group.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()
    if process in _running:
        _running.remove(process)


def _interrupted(number, _frame):
    for process in reversed(list(_running)):
        end(process)
    # The test fails, and its clean-ups remove what it made.
    raise SystemExit(f"interrupted by signal {number}")


signal.signal(signal.SIGTERM, _interrupted)
signal.signal(signal.SIGINT, _interrupted)
signal.signal(signal.SIGHUP, _interrupted)


class DesktopTestCase(unittest.TestCase):
    def start(self, command, environment=None, **options):
        """Starts a command in a process group of its own, ended when the test ends."""
        process = subprocess.Popen(command, env=environment, start_new_session=True, **options)
        _running.append(process)
        self.addCleanup(end, process)
        return process

    def start_program(self, program=PROGRAM):
        """The program, with Qt's accessibility bridge on whether or not a screen reader is."""
        return self.start([program], dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

    def folder(self):
        """A folder of the test's own under TMPDIR, removed when the test ends."""
        path = tempfile.mkdtemp(prefix="quarnix7-test-")
        self.addCleanup(shutil.rmtree, path, ignore_errors=True)
        return path

    def cannot_run(self, reason):
        """Ends a test that cannot run here. For a developer it is skipped, saying "cannot run
        here" and why, which ctest's skip pattern and tools/dev's summary take; in CI (CI set,
        and not "false") it fails, saying why: there a skip would let the test vanish without a
        word. tests/support/script-test.sh's cannot_run and window_tests do the same."""
        if os.environ.get("CI", "") not in ("", "false"):
            self.fail(f"cannot run here, which fails it in CI: {reason}")
        print(f"{self.id()}: cannot run here: {reason}", flush=True)
        self.skipTest(reason)

    def wait_for(self, what, probe, seconds=60):
        """Returns probe()'s first true answer, or fails the test saying what never came;
        `what` may be a function, asked only then. `seconds` suits a busy machine, and is
        stretched by the test time factor."""
        seconds = allowance(seconds)
        deadline = time.monotonic() + seconds
        while True:
            pump(0.05)
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                self.fail(f"{what() if callable(what) else what} never came in {seconds:g} s")
            time.sleep(0.05)


def main():
    unittest.main(verbosity=2)
