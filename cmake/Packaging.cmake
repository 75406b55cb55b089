# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game the way a desktop and a distribution expect it (the
# executable among the games, a menu entry, the icon at every size of the
# hicolor theme, an AppStream description, the manual in English and in
# Portuguese, the copyright file and the changelog), and a Debian package of
# that:
#   cmake --install build --prefix /usr/local
#   cmake --build build --target package
include(GNUInstallDirs)

string(TOLOWER "${PROJECT_NAME}" TABULIX_PACKAGE_NAME)
set(TABULIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${TABULIX_PACKAGE_NAME})

set(TABULIX_DATA_DIR ${PROJECT_BINARY_DIR}/data)
configure_file(data/tabulix.desktop.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.desktop @ONLY)
configure_file(data/tabulix.metainfo.xml.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.metainfo.xml @ONLY)
configure_file(data/copyright.in ${TABULIX_DATA_DIR}/copyright @ONLY)
configure_file(data/changelog ${TABULIX_DATA_DIR}/changelog COPYONLY)
configure_file(docs/tabulix.6.in ${TABULIX_DATA_DIR}/man/tabulix.6 @ONLY)
configure_file(docs/tabulix.pt_BR.6.in ${TABULIX_DATA_DIR}/man/pt_BR/tabulix.6 @ONLY)

# Folders as Debian makes them, whatever the umask of whoever installs or
# packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian files games under games/ beside bin/ (/usr/games, /usr/local/games),
# both on every user's PATH, where the menu entry finds it.
install(TARGETS tabulix RUNTIME DESTINATION games)
install(FILES ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are drawn by the program in assets/draw/ and committed, like the
# rest of the art, so that building never draws.
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TABULIX_DESKTOP_ID}.png)
endforeach()
install(FILES ${TABULIX_DATA_DIR}/copyright DESTINATION ${TABULIX_DOC_DIR})

# Manuals and changelogs go compressed, as Debian ships them, without the
# name and the time that gzip would otherwise write into them (-n).
function(tabulix_install_compressed target file destination)
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
tabulix_install_compressed(tabulix-manual ${TABULIX_DATA_DIR}/man/tabulix.6 ${CMAKE_INSTALL_MANDIR}/man6)
tabulix_install_compressed(tabulix-manual-pt_BR ${TABULIX_DATA_DIR}/man/pt_BR/tabulix.6
  ${CMAKE_INSTALL_MANDIR}/pt_BR/man6)
tabulix_install_compressed(tabulix-changelog ${TABULIX_DATA_DIR}/changelog ${TABULIX_DOC_DIR})

set(CPACK_PACKAGE_NAME ${TABULIX_PACKAGE_NAME})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "${TABULIX_MAKER}")
set(CPACK_PACKAGE_CONTACT "${TABULIX_MAKER} <${TABULIX_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game about personal computers for one to four players")
set(CPACK_PACKAGE_DESCRIPTION "The pieces walk a winding track drawn over a printed circuit board; many
squares tell a short story about personal computers that gives or takes
turns or moves the piece. The game's texts are in Portuguese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TABULIX_WEB_PAGE}")
# The Qt libraries come from what the executable links; the hint lines of the
# board ask for DejaVu Sans Mono by name, and the message panel for the
# condensed cut of DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
# The links of the start and about windows run the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
# cpack reads this before it packs: it dates the package's files.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageDate.cmake)
set(CPACK_TABULIX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
