# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Run by CPack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS), which is then
# built again by dpkg-deb from the same files, as Debian builds its own packages:
# - the modes Debian's packages have (folders and programs 0755, other files 0644), where
#   CPack keeps those the build's umask gave, so that under umask 077 nobody but root could
#   read what is installed;
# - Installed-Size counted as dpkg-gencontrol counts it, each file's size in KiB rounded up
#   and 1 KiB for each folder or link, where CPack takes each folder at the size its filesystem
#   gives it (4 KiB on ext4, a few bytes on tmpfs);
# - every owner root, every date SOURCE_DATE_EPOCH, the members in the order of their names.
set(epoch $ENV{SOURCE_DATE_EPOCH})

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/dpkg-deb)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND sh -c [[
            find . -type d -exec chmod 0755 {} +
            find . -type f -perm /111 -exec chmod 0755 {} +
            find . -type f ! -perm /111 -exec chmod 0644 {} +]]
        WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND sh -c [[find . -path ./DEBIAN -prune -o -printf '%y %s\n' |
            awk '{ size += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print size }']]
        WORKING_DIRECTORY ${tree} OUTPUT_VARIABLE size OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${tree}/DEBIAN/control fields)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" fields "${fields}")
    file(WRITE ${tree}/DEBIAN/control "${fields}")
    execute_process(COMMAND find . -exec touch -h -d @${epoch} {} +
        WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
            dpkg-deb --root-owner-group -Zgzip -b ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
