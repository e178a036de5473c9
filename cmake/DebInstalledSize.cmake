# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Run by CPack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS). CPack counts
# each folder of the package at the size its filesystem gives it (4 KiB on ext4, a few bytes on
# tmpfs), so one package built on two kinds of filesystem states two Installed-Size values.
# This counts as dpkg-gencontrol does, whatever the filesystem: each file's size in KiB rounded
# up, and 1 KiB for each folder or link. The package is made again around the same data, with
# every date SOURCE_DATE_EPOCH and every owner root.
set(epoch $ENV{SOURCE_DATE_EPOCH})

# Appends `value` to the variable `out`, padded with spaces to `width`: a field of an ar header.
function(field value width out)
    string(LENGTH "${value}" length)
    math(EXPR spaces "${width} - ${length}")
    string(REPEAT " " ${spaces} padding)
    set(${out} "${${out}}${value}${padding}" PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(work ${CPACK_TOPLEVEL_DIRECTORY}/installed-size)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work}/control)
    execute_process(COMMAND ar x ${deb} WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ar t ${deb} OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" members "${members}")
    if(NOT members STREQUAL "debian-binary;control.tar.gz;data.tar.gz")
        message(FATAL_ERROR "${deb} holds ${members}, not the members this knows")
    endif()
    execute_process(
        COMMAND sh -c "tar -tvzf data.tar.gz | awk '{ size += /^-/ ? int(($3 + 1023) / 1024) : 1 } END { print size }'"
        WORKING_DIRECTORY ${work} OUTPUT_VARIABLE size OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)

    # The control files, in the order CPack wrote them, with the size counted anew.
    execute_process(COMMAND tar -tzf control.tar.gz WORKING_DIRECTORY ${work}
        OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" names "${names}")
    execute_process(COMMAND tar -xpzf ../control.tar.gz WORKING_DIRECTORY ${work}/control
        COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${work}/control/control fields)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" fields "${fields}")
    file(WRITE ${work}/control/control "${fields}")
    execute_process(
        COMMAND sh -c "tar --format=gnu --mtime=@${epoch} --owner=root:0 --group=root:0 --no-recursion -cf - \"$@\" | gzip -9n >../control.tar.gz"
            sh ${names}
        WORKING_DIRECTORY ${work}/control COMMAND_ERROR_IS_FATAL ANY)

    # The ar archive around the members: its header, and each member's, as dpkg reads them.
    file(WRITE ${work}/archive.header "!<arch>\n")
    set(parts ${work}/archive.header)
    foreach(member IN LISTS members)
        file(SIZE ${work}/${member} bytes)
        set(header "")
        field("${member}" 16 header)
        field("${epoch}" 12 header)
        field(0 6 header)
        field(0 6 header)
        field(100644 8 header)
        field("${bytes}" 10 header)
        file(WRITE ${work}/${member}.header "${header}`\n")
        list(APPEND parts ${work}/${member}.header ${work}/${member})
        math(EXPR odd "${bytes} % 2")
        if(odd)
            file(WRITE ${work}/${member}.padding "\n")
            list(APPEND parts ${work}/${member}.padding)
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${deb}
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${work})
endforeach()
