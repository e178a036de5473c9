# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Run by CPack after it has made the Windows zip (CPACK_POST_BUILD_SCRIPTS): the zip CPack
# makes shows the filesystem, the zone and the umask it was made with, which this takes out.
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    if(zip MATCHES "\\.zip$")
        execute_process(COMMAND python3 - ${zip} INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/same-zip-anywhere.py
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
