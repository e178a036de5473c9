# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""Writes the zip at argv[1] again the same wherever it was made: its members in the order of
their names, not the order the staging folder was listed in; each dated in UTC, where a zip's
own dates are the local time of the zone it was made in (its extended time stamps, extra field
0x5455, hold the time itself); and with the modes of a umask of 022, which folders are staged
with the maker's. Given a member's name and a file (as tools/windows/sign-windows-code does), the member
holds that file's content instead.

usage: same-zip-anywhere.py ZIP [MEMBER FILE]"""
import os
import stat
import struct
import sys
import time
import zipfile


def utc_date(member):
    extra = member.extra
    while len(extra) >= 4:
        kind, size = struct.unpack_from("<HH", extra)
        if kind == 0x5455 and size >= 5 and extra[4] & 1:
            return time.gmtime(struct.unpack_from("<I", extra, 5)[0])[:6]
        extra = extra[4 + size:]
    return member.date_time


def usual_mode(mode):
    executable = stat.S_ISDIR(mode) or mode & 0o111
    return stat.S_IFMT(mode) | (0o755 if executable else 0o644)


path = sys.argv[1]
replaced = {}
if len(sys.argv) == 4:
    with open(sys.argv[3], "rb") as file:
        replaced[sys.argv[2]] = file.read()
with zipfile.ZipFile(path) as source, zipfile.ZipFile(path + ".sorted", "w") as target:
    for member in sorted(source.infolist(), key=lambda member: member.filename):
        copy = zipfile.ZipInfo(member.filename, utc_date(member))
        copy.external_attr = usual_mode(member.external_attr >> 16) << 16 | member.external_attr & 0xffff
        copy.create_system = member.create_system
        copy.extra = member.extra
        content = (replaced.pop(member.filename) if member.filename in replaced
                   else source.read(member))
        target.writestr(copy, content, compress_type=member.compress_type,
                        compresslevel=9)
if replaced:
    os.remove(path + ".sorted")
    sys.exit(f"same-zip-anywhere: {path} has no member {' '.join(replaced)}")
os.replace(path + ".sorted", path)
