# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# The Windows installer's codes, the same for every build of a version. The upgrade code is the
# same for every version, which is how Windows Installer knows the next one for an upgrade of
# this one; the product code, and those of the components that hold no file, are each version's
# own. (The package's code comes from what it holds: tools/windows/build-msi.)
# Every code is a name-based UUID in RFC 4122's namespace for URLs, tools/windows/build-msi's too
# (build-facts.env gives it there).
set(QUARNIX_MSI_NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8)
function(quarnix_msi_codes app_id version)
    set(namespace ${QUARNIX_MSI_NAMESPACE})
    string(UUID code NAMESPACE ${namespace} NAME "${app_id}" TYPE SHA1 UPPER)
    set(QUARNIX_MSI_UPGRADE_CODE ${code} PARENT_SCOPE)
    foreach(kind PRODUCT SHORTCUT FOLDER)
        string(UUID code NAMESPACE ${namespace} NAME "${app_id}/${version}/${kind}" TYPE SHA1 UPPER)
        set(QUARNIX_MSI_${kind}_CODE ${code} PARENT_SCOPE)
    endforeach()
endfunction()
