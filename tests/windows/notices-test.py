#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The Windows zip carries every licence text its parts ask for: each text that Qt's own
qt_attribution.json files name for code that went into the Qt shipped (as the cached Qt build
recorded it), and each text that the runtime's and the font's copyright files cite from a
Debian system's /usr/share/common-licenses, which Windows has not.

usage: notices-test.py ZIP QT-PREFIX   (QT-PREFIX: the cached Qt for Windows)
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

ZIP, QT = sys.argv[1:3]
del sys.argv[1:3]


def shipped():
    with zipfile.ZipFile(ZIP) as archive:
        names = archive.namelist()
        top = names[0].split("/")[0]
        return {name[len(top) + 1:]: archive.read(name) for name in names if not name.endswith("/")}


class NoticesTest(unittest.TestCase):
    files = shipped()

    def test_every_text_qt_names_for_what_is_shipped_is_there(self):
        with open(os.path.join(QT, "compiled-files.txt")) as record:
            compiled = [line.strip() for line in record]
        self.assertTrue(compiled, "the Qt build recorded no files")
        orig = glob.glob(os.path.join(QT, "source-package", "*.orig.tar.*"))
        self.assertEqual(len(orig), 1, "the cache holds Qt's source package")
        with tempfile.TemporaryDirectory() as source:
            subprocess.run(["tar", "xf", orig[0], "-C", source, "--strip-components=1",
                            "--wildcards", "*/qt_attribution.json"], check=True)
            named = set()
            for path in glob.glob(os.path.join(source, "**", "qt_attribution.json"),
                                  recursive=True):
                folder = os.path.relpath(os.path.dirname(path), source)
                with open(path) as attribution:
                    entries = json.loads(attribution.read(), strict=False)
                for entry in entries if isinstance(entries, list) else [entries]:
                    covers = ([os.path.normpath(os.path.join(folder, f)) for f in entry["Files"].split()]
                              if entry.get("Files") else
                              [os.path.normpath(os.path.join(folder, entry.get("Path", ".")))])
                    if not any(f == c or f.startswith(c + "/") for c in covers for f in compiled):
                        continue
                    texts = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
                    for text in filter(None, texts):
                        named.add(os.path.normpath(os.path.join(folder, text)))
        missing = sorted(text for text in named if f"licenses/Qt/{text}" not in self.files)
        self.assertEqual(missing, [])
        # Among them, those of code compiled into Core and Gui beside Qt's own, and none of a
        # part not built for Windows.
        for text in ("src/corelib/text/UNICODE_LICENSE.txt",
                     "src/gui/painting/QIMAGETRANSFORM_LICENSE.txt",
                     "src/gui/painting/XCONSORTIUM_LICENSE.txt"):
            self.assertIn(text, named)
        self.assertTrue(any(t.startswith("src/gui/text/") for t in named), "the Adobe Glyph List")
        self.assertFalse([t for t in named if "/xcb/" in t or "/wasm/" in t], "parts not built")
        self.assertIn(b"Unicode", self.files["licenses/Qt/NOTICES.txt"])

    def test_the_zip_says_where_its_source_is(self):
        built_from = self.files["licenses/Qt/BUILT-FROM.txt"].decode()
        self.assertIn("qt6-base", built_from)
        self.assertIn(os.path.basename(ZIP)[:-len(".zip")] + "-source.tar", built_from)

    def test_every_common_licence_a_copyright_file_cites_is_there(self):
        cited = set()
        for name in ("GCC-runtime-copyright.txt", "MinGW-w64-copyright.txt",
                     "Liberation-fonts-copyright.txt"):
            cited |= set(re.findall(rb"/usr/share/common-licenses/([\w.+-]*\w)",
                                    self.files[f"licenses/{name}"]))
        self.assertTrue(cited)
        for name in sorted(cited):
            with self.subTest(licence=name.decode()):
                with open(f"/usr/share/common-licenses/{name.decode()}", "rb") as text:
                    self.assertEqual(self.files.get(f"licenses/common-licenses/{name.decode()}"),
                                     text.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
