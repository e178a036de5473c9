#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The display harness every display test runs through: tools/harness/with-x and tools/harness/with-weston
pass their command's exit status on, and however their session ends (the command ends, TERM,
INT or HUP, also where the command ignores them, or ctest kills it all at a time limit) they
leave no process, folder, X socket or session bus socket. What is left is known by what it is,
not by its name: once a session's X server has ended, the next server anyone starts takes its
display number.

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

from allowance import allowance

TOOLS = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                        os.path.join(os.path.dirname(__file__), "..", "..", "tools", "harness"))
HARNESSES = [
    ("with-x", [os.path.join(TOOLS, "with-x")]),
    ("with-x --no-wm", [os.path.join(TOOLS, "with-x"), "--no-wm"]),
    ("with-weston", [os.path.join(TOOLS, "with-weston")]),
]
SESSION_BUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                           "session-bus.conf")
# Writes where the session lives: its home, its display, its X server's socket, known by its
# inode and birth time, and its session bus; then waits to be ended.
REPORT = ('printf "%s\\n" "$HOME" "$DISPLAY" "$(stat -c %i@%.9W /tmp/.X11-unix/X${DISPLAY#:})" '
          '"${DBUS_SESSION_BUS_ADDRESS:-}" >"$0.tmp" && mv "$0.tmp" "$0" && '
          'echo "the session has reported"')
REPORT_AND_WAIT = REPORT + "; exec sleep 600"


# Run in the session: takes the number of the session's X server so that no other server
# anywhere can, and serves it from outside the session. An X server holds its number by its
# abstract socket, which every other server tries first: a copy of the session server's
# listening socket, taken before that server is killed, keeps the number bound through its
# death, whatever other servers start meanwhile. The killed server leaves its socket file;
# the other server, with a home of its own, puts its own socket in its place, says where it is,
# and removes that socket when it is ended.
OTHER_SERVER = textwrap.dedent("""\
    import ctypes, os, select, signal, socket, subprocess, sys
    marker, other_home = sys.argv[1:3]
    if len(sys.argv) == 3:
        with open(os.path.join(os.path.dirname(os.environ["HOME"]), "server")) as recorded:
            number, server = recorded.read().split()[:2]
        server = int(server)
        listening = {line.split()[6] for line in open("/proc/net/unix").read().splitlines()[1:]
                     if line.split()[-1] == f"@/tmp/.X11-unix/X{number}"
                     and line.split()[3] == "00010000"}
        fds = [int(fd) for fd in os.listdir(f"/proc/{server}/fd")
               if os.readlink(f"/proc/{server}/fd/{fd}") in {f"socket:[{i}]" for i in listening}]
        assert fds, f"no abstract socket of the server on display {number}"
        pidfd = os.pidfd_open(server)
        libc = ctypes.CDLL(None, use_errno=True)
        held = libc.syscall(438, pidfd, fds[0], 0)  # pidfd_getfd
        if held < 0:
            raise OSError(ctypes.get_errno(), "pidfd_getfd")
        os.kill(server, signal.SIGKILL)
        select.select([pidfd], [], [])
        other = subprocess.Popen([sys.executable, sys.argv[0], marker, other_home, number,
                                  str(held)], env={**os.environ, "HOME": other_home},
                                 pass_fds=[held], start_new_session=True,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=open(marker + ".err", "w"))
        while not os.path.exists(marker) and other.poll() is None:
            select.select([], [], [], 0.05)
        if not os.path.exists(marker):
            sys.exit(open(marker + ".err").read())
    number, held = sys.argv[3], int(sys.argv[4])
    path = f"/tmp/.X11-unix/X{number}"
    os.unlink(path)
    own = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    own.bind(path)
    own.listen()
    identity = subprocess.run(["stat", "-c", "%i@%.9W", path], capture_output=True,
                              text=True, check=True).stdout.strip()
    def end(*_):
        if subprocess.run(["stat", "-c", "%i@%.9W", path], capture_output=True,
                          text=True).stdout.strip() == identity:
            os.unlink(path)
        os._exit(0)
    signal.signal(signal.SIGTERM, end)
    with open(marker + ".tmp", "w") as report:
        report.write(f"{number}\\n{os.getpid()}\\n{identity}\\n")
    os.rename(marker + ".tmp", marker)
    while True:
        signal.pause()
    """)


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

    def wait_for(self, what, probe, seconds=60):
        seconds = allowance(seconds)
        deadline = time.monotonic() + seconds
        while not probe():
            if time.monotonic() > deadline:
                self.fail(f"{what} never came in {seconds} s")
            time.sleep(0.05)

    def session_of(self, marker, process=None):
        def reported():
            if process is not None and process.poll() is not None and not os.path.exists(marker):
                with open(marker + ".err") as said:
                    self.fail(f"the session ended with status {process.returncode} before it "
                              f"reported, saying: {said.read()}")
            return os.path.exists(marker)
        self.wait_for(f"the session's report in {marker}", reported)
        with open(marker) as report:
            home, display, socket, bus = report.read().split("\n")[:4]
        return {"home": home, "display": display, "socket": socket, "bus": bus}

    @staticmethod
    def left(session):
        """What is left of the session, each thing found by what it is."""
        left = []
        processes = session_processes(session["home"])
        if processes:
            left.append(f"processes {processes} of the session")
        if os.path.exists(os.path.dirname(session["home"])):
            left.append(f"the session's folder {os.path.dirname(session['home'])}")
        socket = f"/tmp/.X11-unix/X{session['display'].lstrip(':')}"
        now = subprocess.run(["stat", "-c", "%i@%.9W", socket], capture_output=True, text=True)
        if now.stdout.strip() == session["socket"]:
            left.append(f"the X server's socket {socket} (inode@birth {session['socket']})")
        if session["bus"].startswith("unix:path="):
            bus = session["bus"][len("unix:path="):].split(",")[0]
            if os.path.exists(bus):
                left.append(f"the session bus's socket {bus}")
        return left

    def assert_nothing_left(self, session):
        """Once the session has had time to end: nothing of it left."""
        try:
            self.wait_for("the session's end", lambda: not self.left(session))
        except AssertionError:
            self.fail(f"left of the session: {'; '.join(self.left(session))}")

    def test_the_commands_exit_status_is_passed_on(self):
        for name, harness in HARNESSES:
            for status in (0, 1, 7):
                with self.subTest(harness=name, status=status):
                    command = [*harness, "sh", "-c", f"exit {status}"]
                    ran = subprocess.run(command, capture_output=True, text=True,
                                         timeout=allowance(120))
                    self.assertEqual(ran.returncode, status,
                                     f"{' '.join(command)} said: {ran.stderr}")

    def test_a_time_factor_that_is_no_whole_number_is_refused_before_anything(self):
        """Each form shell arithmetic would take otherwise than as the number it reads as: a
        fraction (an error halfway, the session's folder made), a leading zero (octal: "010"
        stretches every wait eightfold, "08" is an error), a sign, a space, a newline, another
        base, and a number whose product wraps past 64 bits (an allowance of -60 s)."""
        refused = ("0.5", "0", "00", "slow", "010", "08", "+8", "-6", " 8", "8 ", "8\n", "1e3",
                   "0x10", "2#11", "3*3", "101", "18446744073709551615", "153722867280912931")
        for name, harness in HARNESSES:
            for factor in refused:
                with self.subTest(harness=name, factor=factor):
                    # A folder for each case, so that what one leaves fails that one alone.
                    case = tempfile.mkdtemp(dir=self.folder)
                    temporary, marker = os.path.join(case, "tmp"), os.path.join(case, "ran")
                    os.mkdir(temporary)
                    ran = subprocess.run([*harness, "touch", marker], capture_output=True,
                                         text=True, timeout=allowance(60),
                                         env=dict(os.environ, TMPDIR=temporary,
                                                  QUARNIX_TEST_TIME_FACTOR=factor))
                    self.assertEqual((ran.returncode, ran.stderr.strip()),
                                     (2, f"with-x: QUARNIX_TEST_TIME_FACTOR is '{factor}', not a"
                                         " whole number from 1 to 100"))
                    self.assertFalse(os.path.exists(marker), "the command ran")
                    self.assertEqual(os.listdir(temporary), [], "left in TMPDIR")
        # The ends of the range, and empty (which in-debian passes for unset), are taken.
        marker = os.path.join(self.folder, "ran")
        for factor in ("", "1", "100"):
            with self.subTest(harness="with-x --no-wm", factor=factor):
                ran = subprocess.run([os.path.join(TOOLS, "with-x"), "--no-wm", "touch", marker],
                                     capture_output=True, text=True, timeout=allowance(120),
                                     env=dict(os.environ, QUARNIX_TEST_TIME_FACTOR=factor))
                self.assertEqual(ran.returncode, 0, ran.stderr)
                self.assertTrue(os.path.exists(marker), "the command did not run")
                os.remove(marker)

    def test_an_ended_or_interrupted_session_leaves_nothing(self):
        # The last: a command that ignores the signals, as a compositor whose X server has
        # gone may never end; what outlives TERM is killed.
        endings = [(None, False), (signal.SIGTERM, False), (signal.SIGINT, False),
                   (signal.SIGHUP, False), (signal.SIGTERM, True)]
        for name, harness in HARNESSES:
            for ending, ignored in endings:
                with self.subTest(harness=name, ending=ending and ending.name, ignored=ignored):
                    marker = os.path.join(self.folder, f"{len(os.listdir(self.folder))}.session")
                    command = (('trap "" TERM INT HUP; ' if ignored else "")
                               + (REPORT_AND_WAIT if ending else REPORT))
                    with open(marker + ".err", "w") as said:
                        process = subprocess.Popen([*harness, "sh", "-c", command, marker],
                                                   stdout=subprocess.DEVNULL, stderr=said)
                    self.addCleanup(process.kill)
                    session = self.session_of(marker, process)
                    if ending:
                        process.send_signal(ending)
                    try:
                        status = process.wait(allowance(60))
                    except subprocess.TimeoutExpired:
                        process.kill()
                        self.fail(f"still running {allowance(60)} s after {ending or 'its command'}")
                    self.assertEqual(status, 128 + ending if ending else 0)
                    self.assert_nothing_left(session)

    def test_a_server_that_took_the_display_number_keeps_its_socket(self):
        """The session's X server dies without removing its socket, and another user's server,
        outside the session, takes its number before the session ends: that server's socket,
        which has the number's name, is not the session's to remove."""
        marker = os.path.join(self.folder, "other-server")
        other_home = os.path.join(self.folder, "other-home")
        os.mkdir(other_home)
        script = os.path.join(self.folder, "other-server.py")
        with open(script, "w") as other:
            other.write(OTHER_SERVER)
        ran = subprocess.run([os.path.join(TOOLS, "with-x"), "--no-wm", sys.executable, script,
                              marker, other_home], capture_output=True, text=True,
                             timeout=allowance(120))
        self.assertTrue(os.path.exists(marker), f"the other server never started: {ran.stderr}")
        with open(marker) as report:
            number, other, identity = report.read().split("\n")[:3]

        def end_other():
            os.kill(int(other), signal.SIGTERM)
            self.wait_for("the other server's end", lambda: not os.path.exists(f"/proc/{other}"))
        self.addCleanup(end_other)
        socket = f"/tmp/.X11-unix/X{number}"
        now = subprocess.run(["stat", "-c", "%i@%.9W", socket], capture_output=True, text=True)
        self.assertEqual(now.stdout.strip(), identity,
                         f"the other server's socket {socket} was removed with the session")

    def test_a_test_killed_at_its_time_limit_leaves_nothing(self):
        """ctest kills a test's whole process tree at its time limit, with no chance to clean
        up; here with its own session bus and the accessibility bus running, as in the
        screen-reader tests. The limit is cut short once the session has reported, so that it
        comes then however long the session took to start."""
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
                    COMMAND {with_x} dbus-run-session --config-file={SESSION_BUS} --
                        /usr/bin/python3 {session})
                set_tests_properties(killed PROPERTIES TIMEOUT {allowance(300)}
                    TIMEOUT_AFTER_MATCH "1;the session has reported")
                """))
        build = os.path.join(self.folder, "build")
        subprocess.run(["cmake", "-S", self.folder, "-B", build], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ran = subprocess.run(["ctest", "--test-dir", build, "--output-on-failure"],
                             capture_output=True, text=True, timeout=allowance(400))
        self.assertIn("Timeout", ran.stdout, "ctest did not end the session at its limit")
        self.assert_nothing_left(self.session_of(marker))


if __name__ == "__main__":
    unittest.main(verbosity=2)
