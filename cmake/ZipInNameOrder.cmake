# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# Run by CPack after it has made the Windows zip (CPACK_POST_BUILD_SCRIPTS). CPack stores the
# members in the order the filesystem lists the folder it staged them in, which differs between
# ext4 and tmpfs; this writes the zip again with the same members in the order of their names.
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    if(zip MATCHES "\\.zip$")
        execute_process(COMMAND python3 - ${zip} INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/zip-in-name-order.py
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
