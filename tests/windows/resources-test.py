#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The Windows program's header and resources, as Explorer, the Start menu and the window
system read them: Windows 10 as the least it runs on, the icon in every size Windows shows, the
version with the build's facts, and a manifest that declares per-monitor DPI awareness and
Windows 10 and 11.

usage: resources-test.py PROGRAM.exe ICON.ico BUILD-FACTS
"""
import struct
import sys
import unittest

import build_facts

PROGRAM, ICON, FACTS_FILE = sys.argv[1:4]
del sys.argv[1:4]
FACTS = build_facts.read(FACTS_FILE)
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PortableExecutable:
    def __init__(self, path):
        with open(path, "rb") as program:
            self.data = program.read()
        header = struct.unpack_from("<I", self.data, 0x3C)[0]
        sections, optional_size = struct.unpack_from("<2xH12xH", self.data, header + 4)
        optional = header + 24
        (self.os_version, self.subsystem_version) = (
            struct.unpack_from("<HH", self.data, optional + 40),
            struct.unpack_from("<HH", self.data, optional + 48))
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name, size, address, _, raw = struct.unpack_from("<8sIIII", self.data, at)
            self.sections.append((name.rstrip(b"\0"), address, size, raw))
        resources = struct.unpack_from("<II", self.data, optional + 112 + 2 * 8)[0]
        self.root = self.offset(resources)

    def offset(self, address):
        for _, start, size, raw in self.sections:
            if start <= address < start + size:
                return raw + address - start
        raise ValueError(f"no section holds {address:#x}")

    def directory(self, at):
        named, numbered = struct.unpack_from("<12xHH", self.data, at)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            yield name, target

    def resources(self, kind):
        """{id: bytes} of every resource of the kind, whatever its language."""
        found = {}
        for name, target in self.directory(self.root):
            if name != kind:
                continue
            for number, languages in self.directory(self.root + (target & 0x7FFFFFFF)):
                for _, leaf in self.directory(self.root + (languages & 0x7FFFFFFF)):
                    address, size = struct.unpack_from("<II", self.data, self.root + leaf)
                    found[number] = self.data[self.offset(address):self.offset(address) + size]
        return found


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO resource."""
    strings = {}

    def walk(at, end):
        while at < end:
            length, value_length, _ = struct.unpack_from("<HHH", block, at)
            key_end = block.index(b"\0\0", at + 6)
            while (key_end - at) % 2:
                key_end = block.index(b"\0\0", key_end + 1)
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if key in ("VS_VERSION_INFO", "StringFileInfo") or len(key) == 8 and value_length == 0:
                child = value_at + (52 if key == "VS_VERSION_INFO" else 0)
                walk((child + 3) & ~3, at + length)
            elif value_length:
                text = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
                strings[key] = text.rstrip("\0")
            at = (at + length + 3) & ~3
    walk(0, len(block))
    return strings


def ico_images(path):
    with open(path, "rb") as icon:
        data = icon.read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        width, _, _, _, _, _, size, at = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, data[at:at + size]))
    return images


class WindowsProgramTest(unittest.TestCase):
    program = PortableExecutable(PROGRAM)

    def test_it_needs_windows_10_as_qt_6_does(self):
        self.assertEqual(self.program.os_version, (10, 0))
        self.assertEqual(self.program.subsystem_version, (10, 0))

    def test_its_icon_holds_every_size_of_the_projects(self):
        groups = self.program.resources(RT_GROUP_ICON)
        self.assertEqual(len(groups), 1)
        group = next(iter(groups.values()))
        count = struct.unpack_from("<H", group, 4)[0]
        entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
        icons = self.program.resources(RT_ICON)
        shown = [(entry[0] or 256, icons[entry[7]]) for entry in entries]
        self.assertEqual(shown, ico_images(ICON))
        self.assertEqual([size for size, _ in shown], [16, 24, 32, 48, 256])

    def test_its_version_is_the_builds(self):
        versions = self.program.resources(RT_VERSION)
        self.assertEqual(len(versions), 1)
        strings = version_strings(next(iter(versions.values())))
        self.assertEqual(strings, {
            "CompanyName": FACTS["QUARNIX_VENDOR"],
            "FileDescription": FACTS["QUARNIX_NAME"],
            "FileVersion": FACTS["QUARNIX_VERSION"],
            "InternalName": "quarnix7",
            "LegalCopyright": "Copyright " + FACTS["QUARNIX_COPYRIGHT"],
            "OriginalFilename": "quarnix7.exe",
            "ProductName": FACTS["QUARNIX_NAME"],
            "ProductVersion": FACTS["QUARNIX_VERSION"],
        })

    def test_its_manifest_declares_per_monitor_dpi_awareness_and_windows_10(self):
        manifests = self.program.resources(RT_MANIFEST)
        self.assertEqual(list(manifests), [1])
        manifest = manifests[1].decode()
        self.assertIn(">PerMonitorV2</dpiAwareness>", manifest)
        self.assertIn('<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>', manifest)


if __name__ == "__main__":
    unittest.main(verbosity=2)
