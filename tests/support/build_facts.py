# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
"""The build's facts (version, app id, package names, installed files), as CMake wrote them
into build-facts.env, whose path is in QUARNIX7_FACTS; tools/windows/build-msi reads them here
too."""
import os
import shlex


def read(path=None):
    facts = {}
    with open(path or os.environ["QUARNIX7_FACTS"]) as lines:
        for line in lines:
            for word in shlex.split(line):
                name, _, value = word.partition("=")
                facts[name] = value
    return facts
