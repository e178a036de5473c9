#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The installer's harvest of the zip's files (tools/windows/build-msi's harvest()), on a small tree
of its own: wixl-heat draws folder ids at random and leaves component codes to be drawn, which
the harvest replaces with codes of each file's and folder's path. So two harvests of one tree
are the same, no two files share a component code (Windows Installer would take them for one,
installing and removing them together), even files of one name in two folders, and a file's
code stays the same when the next version adds another file beside it.

usage: harvest-test.py BUILD-MSI
"""
import importlib.machinery
import importlib.util
import os
import re
import sys
import tempfile
import unittest

BUILD_MSI = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "tools", "windows", "build-msi"))
loader = importlib.machinery.SourceFileLoader("build_msi", BUILD_MSI)
build_msi = importlib.util.module_from_spec(importlib.util.spec_from_loader("build_msi", loader))
loader.exec_module(build_msi)

TREE = ["quarnix7.exe", "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
        "licenses/Qt/LICENSE.txt", "licenses/gcc/LICENSE.txt", "fonts/LiberationSans-Regular.ttf"]


def harvested(files):
    with tempfile.TemporaryDirectory() as folder:
        for name in files:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            open(os.path.join(folder, name), "w").close()
        return build_msi.harvest(folder, "org.quarnix.quarnix7",
                                 build_msi.uuid.UUID("6ba7b811-9dad-11d1-80b4-00c04fd430c8"))


def component_codes(wxs):
    """Each file's component code, by the file's path."""
    return {source: code for code, source in re.findall(
        r'<Component [^>]*Guid="([^"]+)"[^>]*>\s*<File [^>]*Source="\$\(var\.SourceDir\)/([^"]+)"',
        wxs)}


class HarvestTest(unittest.TestCase):
    def test_two_harvests_of_one_tree_are_the_same(self):
        self.assertEqual(harvested(TREE), harvested(TREE))

    def test_every_file_has_a_component_code_of_its_own(self):
        wxs = harvested(TREE)
        self.assertNotIn('Guid="*"', wxs, "a component is left to a drawn code")
        codes = component_codes(wxs)
        self.assertEqual(sorted(codes), sorted(TREE))
        self.assertEqual(len(set(codes.values())), len(TREE), f"codes shared: {codes}")
        folders = re.findall(r'<Directory Id="([^"]+)"', wxs)
        self.assertEqual(len(set(folders)), len(folders), f"folder ids shared: {folders}")

    def test_a_files_code_stays_when_another_file_comes(self):
        before = component_codes(harvested(TREE))
        after = component_codes(harvested(TREE + ["licenses/Qt/NOTICES.txt", "imageformats/q.dll"]))
        self.assertEqual({name: after[name] for name in before}, before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
