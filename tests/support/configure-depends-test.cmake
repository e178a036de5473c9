# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The files CMake reads into the build at configure time, among what makes the build under test
# configure again: without it, an edited golden-lines.txt or announcements.txt changes nothing
# the tests check against until someone configures by hand.
# usage: cmake -DBUILD=BUILD-DIR -DGENERATOR=GENERATOR -P configure-depends-test.cmake -- FILE...
set(files)
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(n RANGE ${last})
    if(after_dashes)
        list(APPEND files "${CMAKE_ARGV${n}}")
    elseif(CMAKE_ARGV${n} STREQUAL "--")
        set(after_dashes TRUE)
    endif()
endforeach()
if(NOT files)
    message(FATAL_ERROR "no files to look for: usage: cmake -DBUILD=BUILD-DIR "
        "-DGENERATOR=GENERATOR -P configure-depends-test.cmake -- FILE...")
endif()
if(GENERATOR MATCHES "Ninja")
    set(rules ${BUILD}/build.ninja)
    file(STRINGS ${rules} depends REGEX "^build build\\.ninja: RERUN_CMAKE ")
elseif(GENERATOR MATCHES "Makefiles")
    set(rules ${BUILD}/CMakeFiles/Makefile.cmake)
    file(READ ${rules} depends)
    string(REGEX MATCH "set\\(CMAKE_MAKEFILE_DEPENDS[^)]*\\)" depends "${depends}")
else()
    message(FATAL_ERROR "the generator ${GENERATOR} keeps its rules where this test does not look")
endif()
if(depends STREQUAL "")
    message(FATAL_ERROR "${rules} has no rule that configures again")
endif()
foreach(file IN LISTS files)
    set(written ${file})
    if(GENERATOR MATCHES "Ninja")
        # Ninja writes a space in a path as "$ ".
        string(REPLACE " " "$ " written "${file}")
    endif()
    string(FIND "${depends}" "${written}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${file} is not among what configures the build again (${rules}): "
            "edited, it changes nothing until the build is configured by hand")
    endif()
endforeach()
