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
# the notices of the third-party and derived code in the parts of Qt shipped here, and the GCC
# runtime's and MinGW-w64's (winpthreads).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Quarnix7-LICENSE.txt)
install(FILES ${QT6_INSTALL_PREFIX}/LGPL-3.0-only.txt DESTINATION licenses/Qt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)
# How this Qt was built, and where the Corresponding Source of every file here is to be had,
# as the LGPL asks: the release file beside the program wherever it is offered for download.
set(QUARNIX_WINDOWS_SOURCE ${QUARNIX_WINDOWS_ZIP}-source.tar)
file(READ ${QT6_INSTALL_PREFIX}/BUILT-FROM.txt built_from)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/BUILT-FROM.txt CONTENT "${built_from}
The source of every file of this program, Qt's as Debian gives it with the changes above and
Quarnix #7's, with the commands that rebuild it, is in ${QUARNIX_WINDOWS_SOURCE}, offered beside the program
wherever it is offered for download.
" @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/BUILT-FROM.txt DESTINATION licenses/Qt)
set(runtime_copyrights
    /usr/share/doc/gcc-mingw-w64-base/copyright GCC-runtime-copyright.txt
    /usr/share/doc/mingw-w64-common/copyright MinGW-w64-copyright.txt
    # The layout's face, below: the SIL Open Font License.
    /usr/share/doc/fonts-liberation2/copyright Liberation-fonts-copyright.txt)
set(cited)
while(runtime_copyrights)
    list(POP_FRONT runtime_copyrights copyright name)
    install(FILES ${copyright} DESTINATION licenses RENAME ${name})
    file(STRINGS ${copyright} lines REGEX "/usr/share/common-licenses/")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]" found
            "${line}")
        list(APPEND cited ${found})
    endforeach()
endwhile()
# The texts those files cite from a Debian system's /usr/share/common-licenses, which Windows
# has not.
list(REMOVE_DUPLICATES cited)
foreach(text ${cited})
    file(REAL_PATH ${text} real)
    cmake_path(GET text FILENAME name)
    install(FILES ${real} DESTINATION licenses/common-licenses RENAME ${name})
endforeach()

# The layout's face, which Windows lacks, in the weights the window uses; its licence is above.
set(liberation /usr/share/fonts/truetype/liberation2)
install(FILES ${liberation}/LiberationSans-Regular.ttf ${liberation}/LiberationSans-Bold.ttf
    DESTINATION fonts)

# The installer's source, for tools/windows/build-msi.
include(${PROJECT_SOURCE_DIR}/cmake/MsiCodes.cmake)
quarnix_msi_codes(${QUARNIX_APP_ID} ${PROJECT_VERSION})
set(QUARNIX_MSI_FOLDER "Quarnix 7")
configure_file(${PROJECT_SOURCE_DIR}/cmake/quarnix7.wxs.in ${PROJECT_BINARY_DIR}/quarnix7.wxs @ONLY)

set(CPACK_PACKAGE_NAME ${QUARNIX_PACKAGE})
set(CPACK_PACKAGE_VENDOR ${QUARNIX_VENDOR})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${QUARNIX_WINDOWS_ZIP})
set(CPACK_STRIP_FILES ON)
# The same zip whatever filesystem it is staged on.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SameZipAnywhere.cmake)
include(CPack)
