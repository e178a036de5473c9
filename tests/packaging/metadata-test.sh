#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metainfo must validate with nothing to report.
set -uo pipefail
desktop=${1:?usage: metadata-test.sh DESKTOP-ENTRY METAINFO}
metainfo=${2:?usage: metadata-test.sh DESKTOP-ENTRY METAINFO}
status=0

report=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$report" ] || { echo "$report"; status=1; }

report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) || status=1
echo "$report"
# The metainfo names its developer as AppStream 1.0 (Debian 13) asks, with a tag AppStream 0.16
# (Debian 12) does not know yet, and only says so.
findings=$(grep -E '^[EWIP]: ' <<<"$report")
case $(appstreamcli --version) in
*"version: 0."*) findings=$(grep -vE '^I: [^ ]+: unknown-tag developer$' <<<"$findings") ;;
esac
[ -z "$findings" ] || status=1

exit "$status"
