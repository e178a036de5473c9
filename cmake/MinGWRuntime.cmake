# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# QUARNIX_MINGW_RUNTIME: the MinGW-w64 runtime libraries every program built here loads, where
# the cross compiler keeps them.
set(QUARNIX_MINGW_RUNTIME)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE location OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${location}")
        message(FATAL_ERROR "The MinGW-w64 runtime has no ${library}")
    endif()
    list(APPEND QUARNIX_MINGW_RUNTIME ${location})
endforeach()
