# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The Windows program as a folder to unzip and run: the program, the Qt and MinGW-w64 runtime
# libraries it loads, Qt's platform plugin and style, all stripped, and the licences of all.
# cpack -G ZIP, or the "zip" package preset.

set(runtime_dir ${CMAKE_BINARY_DIR}/windows-runtime)
set(stripped)
# Copies `source` stripped into `folder` of the runtime, to be installed there.
function(add_stripped source folder)
    cmake_path(GET source FILENAME name)
    set(output ${runtime_dir}/${folder}/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir}/${folder}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${output} ${source}
        DEPENDS ${source}
        VERBATIM)
    install(FILES ${output} DESTINATION ${folder})
    set(stripped ${stripped} ${output} PARENT_SCOPE)
endfunction()

foreach(library Core Gui Widgets)
    get_target_property(location Qt6::${library} IMPORTED_LOCATION_RELEASE)
    add_stripped(${location} .)
endforeach()
get_target_property(location Qt6::QWindowsIntegrationPlugin IMPORTED_LOCATION_RELEASE)
add_stripped(${location} platforms)
get_target_property(location Qt6::QWindowsVistaStylePlugin IMPORTED_LOCATION_RELEASE)
add_stripped(${location} styles)
foreach(location ${QUARNIX_MINGW_RUNTIME})
    add_stripped(${location} .)
endforeach()
add_custom_target(windows_runtime ALL DEPENDS ${stripped})

# The licences: the program's, Qt's (the LGPL, and how this Qt was built, as the LGPL asks),
# the third-party code Qt carries, and the GCC runtime's and MinGW-w64's (winpthreads).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Quarnix7-LICENSE.txt)
install(FILES ${QT6_INSTALL_PREFIX}/LGPL-3.0-only.txt ${QT6_INSTALL_PREFIX}/BUILT-FROM.txt
    DESTINATION licenses/Qt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
    DESTINATION licenses RENAME GCC-runtime-copyright.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright
    DESTINATION licenses RENAME MinGW-w64-copyright.txt)

# The layout's face, which Windows lacks, in the weights the window uses, with its licence (the
# SIL Open Font License, in Debian's copyright file of the fonts).
set(liberation /usr/share/fonts/truetype/liberation2)
install(FILES ${liberation}/LiberationSans-Regular.ttf ${liberation}/LiberationSans-Bold.ttf
    DESTINATION fonts)
install(FILES /usr/share/doc/fonts-liberation2/copyright
    DESTINATION licenses RENAME Liberation-fonts-copyright.txt)

set(CPACK_PACKAGE_NAME ${QUARNIX_PACKAGE})
set(CPACK_PACKAGE_VENDOR ${QUARNIX_VENDOR})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${QUARNIX_WINDOWS_ZIP})
set(CPACK_STRIP_FILES ON)
include(CPack)
