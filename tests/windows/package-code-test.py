#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The installer's package code (tools/windows/build-msi), which Windows Installer takes to name one
package: the same for two builds of the same files, another for a package that holds other
files, though version and product are the same.

usage: package-code-test.py BUILD-MSI WXS BUILD-FACTS
"""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

import olefile

BUILD_MSI, WXS, FACTS = (os.path.abspath(path) for path in sys.argv[1:4])
del sys.argv[1:4]


def package_code(folder, name, files):
    """The package code of an installer built from a zip holding `files` (name: text)."""
    archive = os.path.join(folder, name + ".zip")
    with zipfile.ZipFile(archive, "w") as packed:
        for path, text in files.items():
            packed.writestr("quarnix7/" + path, text)
    msi = os.path.join(folder, name + ".msi")
    subprocess.run([BUILD_MSI, archive, WXS, FACTS, msi], check=True, stdout=subprocess.DEVNULL)
    with olefile.OleFileIO(msi) as package:
        return package.get_metadata().revision_number.decode()


class PackageCodeTest(unittest.TestCase):
    def test_one_code_for_the_same_files_and_another_for_other_files(self):
        files = {"quarnix7.exe": "a program", "licenses/LICENSE.txt": "a licence"}
        # Each as another package's files may differ from these: a code made from the files'
        # names and sizes alone gives the first three the same code.
        others = {
            "a program of the same size": {**files, "quarnix7.exe": "b program"},
            "a program renamed": {"quarnix8.exe": "a program", "licenses/LICENSE.txt": "a licence"},
            "two files' contents swapped": {"quarnix7.exe": "a licence",
                                            "licenses/LICENSE.txt": "a program"},
            "a longer program": {**files, "quarnix7.exe": "another program"},
            "a file more": {**files, "readme.txt": "a note"},
        }
        with tempfile.TemporaryDirectory() as folder:
            first = package_code(folder, "first", files)
            again = package_code(folder, "again", files)
            self.assertRegex(first, r"^\{[0-9A-F-]{36}\}$")
            self.assertEqual(first, again, "two builds of the same files")
            for number, (what, other) in enumerate(others.items()):
                with self.subTest(what):
                    self.assertNotEqual(first, package_code(folder, f"other{number}", other),
                                        f"{what}: the package has the same code")

if __name__ == "__main__":
    unittest.main(verbosity=2)
