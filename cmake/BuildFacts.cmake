# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The facts of a build that scripts and tests need, stated here once: install rules that also
# keep the list of what they install, and build-facts.env in the build folder, which shell
# (`. build-facts.env`) and Python read alike.

# The release history is kept once, in Debian's changelog format, and read by Debian's own
# dpkg-parsechangelog: its newest entry is the version (QUARNIX_VERSION, read before the project
# is declared with it), and its date, in UTC, is the release's wherever one is shown
# (QUARNIX_RELEASE_DATE, as YYYY-MM-DD).
function(quarnix_read_changelog changelog)
    find_program(dpkg_parsechangelog dpkg-parsechangelog REQUIRED NO_CACHE)
    foreach(field Version Date Timestamp)
        execute_process(COMMAND ${dpkg_parsechangelog} -l ${changelog} -S${field}
            OUTPUT_VARIABLE ${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    if(NOT Version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "${changelog}'s newest entry is version '${Version}', not one as 1.2.3")
    endif()
    if(NOT Date MATCHES " \\+0000$")
        message(FATAL_ERROR "${changelog}'s newest entry has no date in UTC: '${Date}'")
    endif()
    set(QUARNIX_VERSION ${Version} PARENT_SCOPE)
    execute_process(COMMAND date -u -d @${Timestamp} +%F OUTPUT_VARIABLE day
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(QUARNIX_RELEASE_DATE ${day} PARENT_SCOPE)
    # The time every file the builds make is dated, so that two builds of one release are the
    # same to the byte.
    set(QUARNIX_SOURCE_DATE_EPOCH ${Timestamp} PARENT_SCOPE)
endfunction()

# Every build step the builds run (the compiler, the linker, rcc, strip, gzip), and CPack,
# takes its time from SOURCE_DATE_EPOCH, not the clock.
function(quarnix_date_every_build_step)
    set(launcher "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUARNIX_SOURCE_DATE_EPOCH}")
    foreach(rule COMPILE LINK CUSTOM)
        set_property(GLOBAL PROPERTY RULE_LAUNCH_${rule} "${launcher}")
    endforeach()
    set(settings ${PROJECT_BINARY_DIR}/CPackDate.cmake)
    file(CONFIGURE OUTPUT ${settings}
        CONTENT "set(ENV{SOURCE_DATE_EPOCH} ${QUARNIX_SOURCE_DATE_EPOCH})\n" @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${settings} PARENT_SCOPE)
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
        "QUARNIX_SOURCE_DATE_EPOCH='${QUARNIX_SOURCE_DATE_EPOCH}'"
        "QUARNIX_APP_ID='${QUARNIX_APP_ID}'"
        "QUARNIX_NAME='${QUARNIX_NAME}'"
        "QUARNIX_VENDOR='${QUARNIX_VENDOR}'"
        "QUARNIX_COPYRIGHT='${QUARNIX_COPYRIGHT}'"
        "QUARNIX_PACKAGE='${QUARNIX_PACKAGE}'"
        "QUARNIX_PACKAGES='${QUARNIX_PACKAGES}'"
        "QUARNIX_DEB='${QUARNIX_DEB}'"
        "QUARNIX_DBGSYM='${QUARNIX_DBGSYM}'"
        "QUARNIX_WINDOWS_ZIP='${QUARNIX_WINDOWS_ZIP}.zip'"
        "QUARNIX_WINDOWS_MSI='${QUARNIX_WINDOWS_ZIP}.msi'"
        "QUARNIX_INSTALLED_FILES='${installed}'")
    if(WIN32)
        # The Qt for Windows the build took, whose source package and notices a release ships.
        list(APPEND facts "QUARNIX_WINDOWS_QT='${QT6_INSTALL_PREFIX}'"
            "QUARNIX_MSI_NAMESPACE='${QUARNIX_MSI_NAMESPACE}'")
    endif()
    list(JOIN facts "\n" facts)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/build-facts.env CONTENT "${facts}\n" @ONLY)
endfunction()
