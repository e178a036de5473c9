# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The version, the release's date and SOURCE_DATE_EPOCH as the build reads them from the newest
# changelog entry, for dates the project's own changelog may one day have: days written with a
# leading zero or without, the ends of months and years, a leap day. Each changelog holds two
# older entries below the newest, of other versions and dates (the one next to it mostly later,
# as a fix released from an older branch may be), so that only the first entry gives the right
# answer.
# usage: cmake -DSOURCE=SOURCE-DIR -DWORK=FOLDER -P changelog-date-test.cmake
include(${SOURCE}/cmake/BuildFacts.cmake)
set(PROJECT_VERSION 1.2.3)

# trailer date, then the expected YYYY-MM-DD and seconds since 1970 (date -u -d DATE +%s)
set(cases
    "Tue, 22 Dec 2026 12:00:00 +0000|2026-12-22|1797940800"
    "Sat, 05 Dec 2026 12:00:00 +0000|2026-12-05|1796472000"
    "Sat, 5 Dec 2026 12:00:00 +0000|2026-12-05|1796472000"
    "Thu, 01 Jan 1970 00:00:00 +0000|1970-01-01|0"
    "Tue, 29 Feb 2028 23:59:59 +0000|2028-02-29|1835481599"
    "Sun, 31 Dec 2034 08:30:05 +0000|2034-12-31|2051166605"
    "Mon, 01 Mar 2100 00:00:00 +0000|2100-03-01|4107542400")
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 trailer)
    list(GET case 1 expected_date)
    list(GET case 2 expected_epoch)
    set(entry "quarnix7 (VERSION) unstable; urgency=medium\n\n  * A release.\n\n -- Quarnix 7 developers <developers@quarnix.invalid>  DATE\n")
    set(changelog "")
    foreach(version_and_date "${PROJECT_VERSION}|${trailer}" "1.2.2|Wed, 15 Jul 2099 10:00:00 +0000"
            "1.2.1|Mon, 02 Mar 1987 09:00:00 +0000")
        string(REPLACE "|" ";" version_and_date "${version_and_date}")
        list(GET version_and_date 0 version)
        list(GET version_and_date 1 date)
        string(REPLACE VERSION "${version}" one "${entry}")
        string(REPLACE DATE "${date}" one "${one}")
        string(APPEND changelog "${changelog_separator}${one}")
        set(changelog_separator "\n")
    endforeach()
    unset(changelog_separator)
    file(WRITE ${WORK}/changelog "${changelog}")
    quarnix_read_changelog(${WORK}/changelog)
    if(NOT QUARNIX_RELEASE_DATE STREQUAL expected_date OR
       NOT QUARNIX_SOURCE_DATE_EPOCH STREQUAL expected_epoch OR
       NOT QUARNIX_VERSION STREQUAL PROJECT_VERSION)
        message(SEND_ERROR "'${trailer}' read as ${QUARNIX_VERSION}, ${QUARNIX_RELEASE_DATE}, ${QUARNIX_SOURCE_DATE_EPOCH}; expected ${PROJECT_VERSION}, ${expected_date}, ${expected_epoch}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures EQUAL 0)
    list(LENGTH cases count)
    message(STATUS "changelog-date-test: ${count} dates read as they are")
endif()
