# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The facts of a build that scripts and tests need, stated here once: install rules that also
# keep the list of what they install, and build-facts.env in the build folder, which shell
# (`. build-facts.env`) and Python read alike.

# The release history is kept once, in Debian's changelog format: its newest entry must be this
# version, and its date is the release's wherever one is shown (QUARNIX_RELEASE_DATE, as
# YYYY-MM-DD).
function(quarnix_read_changelog changelog)
    file(STRINGS ${changelog} newest LIMIT_COUNT 1)
    if(NOT newest MATCHES "^quarnix7 \\(${PROJECT_VERSION}\\) ")
        message(FATAL_ERROR "${changelog} starts with '${newest}', not version ${PROJECT_VERSION}")
    endif()
    file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "${changelog}'s newest entry has no date: '${trailer}'")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    if(month LESS 10)
        set(month 0${month})
    endif()
    if(day LESS 10)
        set(day 0${day})
    endif()
    set(QUARNIX_RELEASE_DATE ${year}-${month}-${day} PARENT_SCOPE)
endfunction()

# install(FILES ...) of one file, which goes on the list of installed files.
function(quarnix_install_file source destination)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
    if(arg_RENAME)
        install(FILES ${source} DESTINATION ${destination} RENAME ${arg_RENAME})
        set(name ${arg_RENAME})
    else()
        install(FILES ${source} DESTINATION ${destination})
        cmake_path(GET source FILENAME name)
    endif()
    set_property(GLOBAL APPEND PROPERTY QUARNIX_INSTALLED_FILES ${destination}/${name})
endfunction()

# install(TARGETS ...) of a program, which goes on the list of installed files.
function(quarnix_install_program target destination)
    install(TARGETS ${target} RUNTIME DESTINATION ${destination})
    set_property(GLOBAL APPEND PROPERTY QUARNIX_INSTALLED_FILES
        ${destination}/${target}${CMAKE_EXECUTABLE_SUFFIX})
endfunction()

# Writes build-facts.env, once every install rule is known.
function(quarnix_write_build_facts)
    get_property(installed GLOBAL PROPERTY QUARNIX_INSTALLED_FILES)
    list(SORT installed)
    list(JOIN installed " " installed)
    set(facts
        "QUARNIX_VERSION='${PROJECT_VERSION}'"
        "QUARNIX_RELEASE_DATE='${QUARNIX_RELEASE_DATE}'"
        "QUARNIX_APP_ID='${QUARNIX_APP_ID}'"
        "QUARNIX_PACKAGE='${QUARNIX_PACKAGE}'"
        "QUARNIX_DEB='${QUARNIX_DEB}'"
        "QUARNIX_WINDOWS_ZIP='${QUARNIX_WINDOWS_ZIP}.zip'"
        "QUARNIX_INSTALLED_FILES='${installed}'")
    list(JOIN facts "\n" facts)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/build-facts.env CONTENT "${facts}\n" @ONLY)
endfunction()
