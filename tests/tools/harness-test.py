#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The display harness every display test runs through: tools/with-x and tools/with-weston
pass their command's exit status on, and however their session ends (the command ends, TERM,
INT or HUP, or ctest kills it all at a time limit) they leave no process, folder or X socket.

usage: harness-test.py TOOLS-DIR
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

TOOLS = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                        os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
HARNESSES = [
    ("with-x", [os.path.join(TOOLS, "with-x")]),
    ("with-x --no-wm", [os.path.join(TOOLS, "with-x"), "--no-wm"]),
    ("with-weston", [os.path.join(TOOLS, "with-weston")]),
]
# Writes where the session lives, then waits to be ended.
REPORT_AND_WAIT = 'printf "%s\\n%s\\n" "$HOME" "$DISPLAY" >"$0.tmp" && mv "$0.tmp" "$0"; exec sleep 120'


def session_processes(home):
    """The processes that run with the session's home, which all of the session inherits."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"HOME={home}".encode() in environ.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            pass
    return found


class HarnessTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quarnix7-harness-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def wait_for(self, what, probe, seconds=15):
        deadline = time.monotonic() + seconds
        while not probe():
            if time.monotonic() > deadline:
                self.fail(f"{what} never came in {seconds} s")
            time.sleep(0.05)

    def session_of(self, marker):
        self.wait_for("the session's report", lambda: os.path.exists(marker))
        with open(marker) as report:
            home, display = report.read().split("\n")[:2]
        return home, display

    def assert_nothing_left(self, home, display):
        """Within a few seconds: no process of the session, no session folder, no X socket."""
        def gone():
            number = display.lstrip(":")
            return (not session_processes(home) and not os.path.exists(os.path.dirname(home))
                    and not os.path.exists(f"/tmp/.X11-unix/X{number}")
                    and not os.path.exists(f"/tmp/.X{number}-lock"))
        deadline = time.monotonic() + 5
        while not gone() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(session_processes(home), [], "processes of the session left running")
        self.assertFalse(os.path.exists(os.path.dirname(home)), "the session's folder is left")
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{display.lstrip(':')}"),
                         "the X server's socket is left")

    def test_the_commands_exit_status_is_passed_on(self):
        for name, harness in HARNESSES:
            for status in (0, 1, 7):
                with self.subTest(harness=name, status=status):
                    ran = subprocess.run([*harness, "sh", "-c", f"exit {status}"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         timeout=60)
                    self.assertEqual(ran.returncode, status)

    def test_an_ended_or_interrupted_session_leaves_nothing(self):
        for name, harness in HARNESSES:
            for ending in (None, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(harness=name, ending=ending and ending.name):
                    marker = os.path.join(self.folder, f"{len(os.listdir(self.folder))}.session")
                    command = REPORT_AND_WAIT if ending else REPORT_AND_WAIT.replace(
                        "exec sleep 120", "true")
                    process = subprocess.Popen([*harness, "sh", "-c", command, marker],
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    home, display = self.session_of(marker)
                    if ending:
                        process.send_signal(ending)
                    try:
                        status = process.wait(15)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        self.fail(f"still running 15 s after {ending}")
                    self.assertEqual(status, 128 + ending if ending else 0)
                    self.assert_nothing_left(home, display)

    def test_a_test_killed_at_its_time_limit_leaves_nothing(self):
        """ctest kills a test's whole process tree at its time limit, with no chance to clean
        up; here with the accessibility bus running, as in the screen-reader tests."""
        marker = os.path.join(self.folder, "session")
        with_x = os.path.join(TOOLS, "with-x")
        session = os.path.join(self.folder, "session.py")
        with open(session, "w") as script:
            script.write(textwrap.dedent(f"""\
                import subprocess
                import gi
                gi.require_version("Atspi", "2.0")
                from gi.repository import Atspi
                Atspi.get_desktop(0)
                subprocess.run(["sh", "-c", {REPORT_AND_WAIT!r}, {marker!r}])
                """))
        with open(os.path.join(self.folder, "CMakeLists.txt"), "w") as project:
            project.write(textwrap.dedent(f"""\
                cmake_minimum_required(VERSION 3.25)
                project(harness NONE)
                enable_testing()
                add_test(NAME killed
                    COMMAND {with_x} dbus-run-session -- /usr/bin/python3 {session})
                set_tests_properties(killed PROPERTIES TIMEOUT 4)
                """))
        build = os.path.join(self.folder, "build")
        subprocess.run(["cmake", "-S", self.folder, "-B", build], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ran = subprocess.run(["ctest", "--test-dir", build], capture_output=True, text=True,
                             timeout=60)
        self.assertIn("Timeout", ran.stdout)
        home, display = self.session_of(marker)
        self.assert_nothing_left(home, display)


if __name__ == "__main__":
    unittest.main(verbosity=2)
