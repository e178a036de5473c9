# SPDX-FileCopyrightText: 2026 Quarnix 7 developers
# SPDX-License-Identifier: MIT
# A Debian package of the installed tree: cpack -G DEB, or the "deb" package preset.
set(CPACK_PACKAGE_NAME ${QUARNIX_PACKAGE})
set(CPACK_PACKAGE_VENDOR ${QUARNIX_VENDOR})
# The address is a placeholder: the project has no mail address of its own yet.
set(CPACK_PACKAGE_CONTACT "${QUARNIX_VENDOR} <developers@quarnix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digit puzzle about 3-digit primes")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Among the 3-digit primes whose three digits are all different and none of\n"
    "them zero, Quarnix #7 finds the three that together hold every digit from\n"
    "1 to 9 with the smallest sum, and shows each step of the search in its\n"
    "window.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME ${QUARNIX_DEB})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The layout is measured in Liberation Sans: in another face the statement's last lines and the
# sum lines are cut off. qt6-wayland makes the window a native client on a Wayland desktop
# instead of one through XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quarnix7)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Installed-Size as dpkg counts it, the same on any filesystem.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebAsDpkgBuildsIt.cmake)

include(CPack)
