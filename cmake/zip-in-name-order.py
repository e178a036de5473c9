# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Writes the zip at argv[1] again with its members in the order of their names, each with the
dates, modes and extra fields it had."""
import os
import sys
import zipfile

path = sys.argv[1]
with zipfile.ZipFile(path) as source, zipfile.ZipFile(path + ".sorted", "w") as target:
    for member in sorted(source.infolist(), key=lambda member: member.filename):
        copy = zipfile.ZipInfo(member.filename, member.date_time)
        copy.external_attr = member.external_attr
        copy.create_system = member.create_system
        copy.extra = member.extra
        target.writestr(copy, source.read(member), compress_type=member.compress_type,
                        compresslevel=9)
os.replace(path + ".sorted", path)
