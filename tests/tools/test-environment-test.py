#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""What every test runs with, as ctest lists it: a time limit, stretched by the time factor the
build is configured with (compared with a build configured at factor 3, where each limit must be
3 times this build's), the factor in its environment, and a home in the build's own folder,
never the user's; a name that says the test's folder and file (tests/README.md); and the
Python and shell allowances stretched by the factor in the environment.

usage: test-environment-test.py SOURCE-DIR BUILD-DIR
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE, BUILD = (os.path.abspath(path) for path in sys.argv[1:3])
del sys.argv[1:3]


def listed(build):
    """Each test ctest lists in `build`: name -> (time limit, environment modifications, whether
    it is a case gtest_discover_tests added, which takes the folders itself, its command)."""
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                           capture_output=True, text=True).stdout
    tests = {}
    for test in json.loads(shown)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests[test["name"]] = (properties.get("TIMEOUT"),
                               properties.get("ENVIRONMENT_MODIFICATION", []),
                               any(a.startswith("--gtest_filter=") for a in test.get("command", [])),
                               test.get("command", []))
    return tests


def factor_of(environment):
    for change in environment:
        if change.startswith("QUARNIX_TEST_TIME_FACTOR=set:"):
            return int(change.split(":", 1)[1])
    return None


class TestEnvironmentTest(unittest.TestCase):
    def test_every_test_has_a_stretched_limit_and_the_builds_folders(self):
        here = listed(BUILD)
        factor = {factor_of(environment) for _, environment, _, _ in here.values()}
        self.assertEqual(len(factor), 1, f"tests run at several factors: {factor}")
        (factor,) = factor
        with tempfile.TemporaryDirectory() as folder:
            stretched = os.path.join(folder, "build")
            # Only configured, and the puzzle's tests built, whose cases ctest lists once built:
            # the others' listing is a placeholder.
            subprocess.run(["cmake", "--preset", "dev", "-B", stretched,
                            f"-DQUARNIX_TEST_TIME_FACTOR={3 * factor}"], cwd=SOURCE, check=True,
                           stdout=subprocess.DEVNULL)
            subprocess.run(["cmake", "--build", stretched, "--target", "puzzle_tests"], check=True,
                           stdout=subprocess.DEVNULL)
            there = listed(stretched)
        compared = 0
        for name, (limit, environment, discovered, _) in sorted(here.items()):
            with self.subTest(name):
                self.assertIsNotNone(limit, "no time limit of its own")
                self.assertIsNotNone(factor_of(environment), "no factor in its environment")
                if not discovered:
                    self.assertIn(f"HOME=set:{BUILD}/test-folders/", " ".join(environment),
                                  "HOME not in the build's folder")
                if name in there:
                    compared += 1
                    limit3, environment3, _, _ = there[name]
                    self.assertEqual(limit3, 3 * limit, "the limit at 3 times the factor")
                    self.assertEqual(factor_of(environment3), 3 * factor,
                                     "the factor at 3 times the factor")
        self.assertGreater(compared, 20, "too few tests of this build listed in the other")
        for name in there:
            if name.startswith("puzzle."):
                break
        else:
            self.fail("the puzzle's cases are not listed in the build at another factor")

    def test_each_name_says_its_folder_and_file(self):
        for name, (_, _, _, command) in sorted(listed(BUILD).items()):
            with self.subTest(name):
                folder, _, rest = name.partition(".")
                self.assertTrue(any(os.path.isdir(os.path.join(SOURCE, top, folder))
                                    for top in ("tests", "tools")),
                                f"{folder} is no folder of tests/ (or tools/, for its checks)")
                # The file of the test's folder it runs, FILE-test.EXTENSION, is FILE in its name.
                ran = re.escape(os.path.join(SOURCE, "tests", folder)) + r"/([\w-]+)-test\.\w+"
                for word in command:
                    file = re.fullmatch(ran, word)
                    if file:
                        self.assertEqual(rest.split(".")[0], file[1].replace("-", "_"),
                                         f"the name of a test that runs {word}")

    def test_a_window_test_killed_leaves_nothing_in_the_temporary_folder(self):
        """The window tests make their temporary folder (and in it the offscreen platform's home
        and runtime) in the build's folder for the tests, whatever TMPDIR they were given: ctest
        kills a test at its time limit with no chance to remove it, as here once the first
        case has started."""
        with tempfile.TemporaryDirectory() as given:
            environment = {**os.environ, "TMPDIR": given, "QT_QPA_PLATFORM": "offscreen"}
            run = subprocess.Popen([os.path.join(BUILD, "tests", "ui", "window_tests"),
                                    "--gtest_filter=ActiveWindowRule.*", "--gtest_repeat=-1"],
                                   env=environment, stdout=subprocess.PIPE, text=True)
            try:
                for line in run.stdout:
                    if line.startswith("[ RUN"):
                        break
            finally:
                run.kill()
                run.wait()
                run.stdout.close()
            self.assertEqual(os.listdir(given), [],
                             f"a window test killed once it ran left this in TMPDIR {given}")

    def test_the_scripts_allowances_are_stretched(self):
        for factor, seconds in (("", 60), ("1", 60), ("3", 180), ("12", 720)):
            environment = {**os.environ, "QUARNIX_TEST_TIME_FACTOR": factor,
                           "PYTHONPATH": os.path.join(SOURCE, "tests", "support")}
            python = subprocess.run(
                [sys.executable, "-c", "from allowance import allowance; print(allowance(60))"],
                env=environment, check=True, capture_output=True, text=True).stdout.strip()
            shell = subprocess.run(
                ["bash", "-c", '. "$1" && allowance 60', "-",
                 os.path.join(SOURCE, "tests", "support", "script-test.sh")],
                env=environment, check=True, capture_output=True, text=True).stdout.strip()
            with self.subTest(factor=factor):
                self.assertEqual(python, str(seconds), "Python's allowance")
                self.assertEqual(shell, str(seconds), "the shell's allowance")

    def test_a_counted_failure_fails_the_test_without_its_last_line(self):
        """A shell test of several cases (count_failures) that forgets to end on its failures
        ends non-zero all the same, after its own cleanup, with or without a cleanup trap set
        before the case; a failing case in a subshell runs no cleanup there; with no failure it
        ends as it would."""
        cases = (
            # (the test's lines, the status it ends with, what it says)
            ('trap \'echo cleaned\' EXIT; fail a case; echo the success line',
             1, "t: a case\nthe success line\ncleaned\nt: 1 case(s) failed\n"),
            ('fail a case; fail another; echo the success line',
             1, "t: a case\nt: another\nthe success line\nt: 2 case(s) failed\n"),
            ('trap \'echo cleaned\' EXIT; said=$(fail in a subshell); echo the success line',
             0, "t: in a subshell\nthe success line\ncleaned\n"),
            ('trap \'echo cleaned\' EXIT; echo the success line', 0, "the success line\ncleaned\n"),
        )
        for lines, status, said in cases:
            run = subprocess.run(["bash", "-c", f'set -eu; . "$1"; count_failures t; {lines}', "-",
                                  os.path.join(SOURCE, "tests", "support", "script-test.sh")],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            with self.subTest(lines):
                self.assertEqual((run.returncode, run.stdout), (status, said))

    def test_a_time_factor_with_x_refuses_is_refused_when_configuring(self):
        """The build takes the factors tools/harness/with-x takes, and refuses at configuring
        those it refuses, which would otherwise fail every test it runs: past the range, 0, a
        leading zero, a sign."""
        for factor in ("101", "1000", "0", "010", "+8"):
            with self.subTest(factor=factor), tempfile.TemporaryDirectory() as folder:
                configured = subprocess.run(
                    ["cmake", "--preset", "dev", "-B", os.path.join(folder, "build"),
                     f"-DQUARNIX_TEST_TIME_FACTOR={factor}"],
                    cwd=SOURCE, capture_output=True, text=True)
                self.assertNotEqual(configured.returncode, 0, "configured")
                self.assertIn(f"QUARNIX_TEST_TIME_FACTOR is '{factor}', not a whole number from 1 to 100",
                              configured.stderr)

    def test_each_run_of_ci_is_read_for_what_did_not_run(self):
        """Each test preset has ctest write its JUnit file, which tools/dev's summary reads; and
        .ci/run reads each run's own file after it, in that run's own build folder, where the
        step does not run tools/dev test (which reads its own). Derived from CMakePresets.json
        and tools/dev's commands, not from a list of the runs."""
        with open(os.path.join(SOURCE, "CMakePresets.json")) as presets:
            presets = json.load(presets)

        def setting(kind, name, *keys):
            preset = {p["name"]: p for p in presets[kind]}[name]
            value = preset
            for key in keys:
                value = value.get(key) if isinstance(value, dict) else None
            if value is not None:
                return value
            parents = preset.get("inherits", [])
            for parent in [parents] if isinstance(parents, str) else parents:
                value = setting(kind, parent, *keys)
                if value is not None:
                    return value
            return None

        for preset in presets["testPresets"]:
            if not preset.get("hidden"):
                with self.subTest(test_preset=preset["name"]):
                    self.assertEqual(setting("testPresets", preset["name"], "output", "outputJUnitFile"),
                                     "test-results.xml", "no JUnit file of ctest's")

        def results_of(workflow):
            tested = [step["name"] for step in setting("workflowPresets", workflow, "steps")
                      if step["type"] == "test"]
            configure = setting("testPresets", tested[0], "configurePreset")
            folder = setting("configurePresets", configure, "binaryDir")
            return (folder.replace("${presetName}", configure).replace("${sourceDir}/", "")
                    + "/test-results.xml")

        with open(os.path.join(SOURCE, "tools", "dev")) as dev:
            commands = dict(re.findall(r"^([a-z0-9-]+)\)\n(.*?)^    ;;", dev.read(), re.M | re.S))
        with open(os.path.join(SOURCE, ".ci", "run")) as run:
            lines = [line.strip() for line in run if line.strip() and not line.lstrip().startswith("#")]
        steps = 0
        for number, line in enumerate(lines):
            if not line.startswith("step "):
                continue
            steps += 1
            runs = line
            command = re.search(r"\./tools/dev ([a-z0-9-]+)$", line)
            if command:
                runs += "\n" + commands.get(command.group(1), "")
            workflow = re.search(r"--workflow --preset ([a-z0-9-]+)", runs)
            with self.subTest(step=line):
                if workflow:
                    read = lines[number + 1] if number + 1 < len(lines) else ""
                    self.assertEqual(read, f"./tools/dev did-not-run {results_of(workflow.group(1))}",
                                     "its run's results not read after it")
                elif command and command.group(1) != "test":
                    self.assertIn("./tools/dev test", runs, "runs tests that nothing reads")
        self.assertGreater(steps, 0, "no steps found in .ci/run")

    def test_a_test_that_cannot_run_is_skipped_saying_why_but_fails_in_ci(self):
        """A test that cannot run here (tests/support's cannot_run, in the shell and in Python):
        skipped, saying why, for a developer, and so by ctest's skip pattern and code; failed
        in CI, saying why, in words no skip pattern takes; ending the test there, whatever
        follows it; tools/dev's summary names each test
        that did not run with why, and in CI fails the run."""
        support = os.path.join(SOURCE, "tests", "support")
        with tempfile.TemporaryDirectory() as folder:
            case = os.path.join(folder, "cannot-run-test.py")
            with open(case, "w") as script:
                script.write("import desktop_test\n"
                             "class CannotRun(desktop_test.DesktopTestCase):\n"
                             "    def test_it(self):\n"
                             "        self.cannot_run('needs a thing')\n"
                             "        print('went on past cannot_run')\n"
                             "desktop_test.main()\n")
            for ci, skipped in (("", True), ("false", True), ("true", False), ("1", False)):
                environment = {**os.environ, "CI": ci, "PYTHONPATH": support}
                shell = subprocess.run(
                    ["bash", "-c", '. "$1" && cannot_run cannot-run-test "needs a thing"; echo went on past cannot_run', "-",
                     os.path.join(support, "script-test.sh")],
                    env=environment, capture_output=True, text=True)
                python = subprocess.run([sys.executable, case], env=environment,
                                        capture_output=True, text=True)
                with self.subTest(CI=ci):
                    said = {"shell": shell.stdout + shell.stderr, "Python": python.stdout + python.stderr}
                    self.assertEqual((shell.returncode, python.returncode),
                                     (77, 0) if skipped else (1, 1), said)
                    for language, words in said.items():
                        self.assertIn("cannot run here: needs a thing" if skipped else
                                      "cannot run here, which fails it in CI: needs a thing",
                                      words, language)
                        self.assertNotIn("went on past cannot_run", words, language)
            # What ctest skips on: a test's own words that it cannot run here, never those it
            # says in CI, nor a Python run's that only counts its skips.
            shown = json.loads(subprocess.run(["ctest", "--show-only=json-v1"], cwd=BUILD,
                                              check=True, capture_output=True, text=True).stdout)
            for test in shown["tests"]:
                properties = {p["name"]: p["value"] for p in test.get("properties", [])}
                for pattern in properties.get("SKIP_REGULAR_EXPRESSION", []):
                    with self.subTest(test["name"], pattern=pattern):
                        for words in ("cannot-run-test: cannot run here, which fails it in CI: why",
                                      "OK (skipped=1)"):
                            self.assertIsNone(re.search(pattern, words),
                                              f"skips where the test says: {words}")
            # tools/dev's summary, from ctest's JUnit file.
            results = os.path.join(folder, "results.xml")
            with open(results, "w") as junit:
                junit.write('<testsuite><testcase name="a.ran" status="run"/>'
                            '<testcase name="a.said" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>'
                            "<system-out>a-test: cannot run here: needs root\n</system-out></testcase>"
                            '<testcase name="a.quiet" status="notrun">'
                            '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/></testcase></testsuite>')
            for ci, status in (("", 0), ("true", 1)):
                summary = subprocess.run([os.path.join(SOURCE, "tools", "dev"), "did-not-run", results],
                                         env={**os.environ, "CI": ci}, capture_output=True, text=True)
                with self.subTest("tools/dev's summary", CI=ci):
                    self.assertEqual(summary.returncode, status, summary.stderr)
                    self.assertEqual(summary.stderr.splitlines()[:2],
                                     ["tools/dev: did not run: a.said: cannot run here: needs root",
                                      "tools/dev: did not run: a.quiet: SKIP_REGULAR_EXPRESSION_MATCHED"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
