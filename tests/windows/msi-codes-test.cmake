# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The installer's codes for two versions: the next version's installer upgrades this one's only
# if they share the upgrade code, and is a product of its own only if its other codes are new;
# within a version, no two codes are one.
# usage: cmake -DSOURCE=SOURCE-DIR -P msi-codes-test.cmake
include(${SOURCE}/cmake/MsiCodes.cmake)
set(kinds UPGRADE PRODUCT SHORTCUT FOLDER)
foreach(version 1.0.0 1.0.1)
    quarnix_msi_codes(org.quarnix.quarnix7 ${version})
    set(all)
    foreach(kind ${kinds})
        set(${kind}_${version} ${QUARNIX_MSI_${kind}_CODE})
        list(APPEND all ${QUARNIX_MSI_${kind}_CODE})
    endforeach()
    list(REMOVE_DUPLICATES all)
    list(LENGTH all distinct)
    if(NOT distinct EQUAL 4)
        message(SEND_ERROR "${version}: two of its codes are one: ${all}")
    endif()
endforeach()
if(NOT UPGRADE_1.0.0 STREQUAL UPGRADE_1.0.1)
    message(SEND_ERROR "1.0.1's upgrade code ${UPGRADE_1.0.1} is not 1.0.0's ${UPGRADE_1.0.0}")
endif()
foreach(kind PRODUCT SHORTCUT FOLDER)
    if(${kind}_1.0.0 STREQUAL ${kind}_1.0.1)
        message(SEND_ERROR "1.0.0 and 1.0.1 have the same ${kind} code ${${kind}_1.0.0}")
    endif()
endforeach()
