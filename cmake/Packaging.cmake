# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game the way a desktop and a distribution expect it (the
# executable among the games, a menu entry, the icon at every size of the
# hicolor theme, an AppStream description, the manual in English and in
# Portuguese, the copyright file and the changelog):
#   cmake --install build --prefix /usr/local
# The Debian package (debian/, ./tabulix.sh package) installs the same.
include(GNUInstallDirs)

string(TOLOWER "${PROJECT_NAME}" TABULIX_PACKAGE_NAME)
set(TABULIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${TABULIX_PACKAGE_NAME})

set(TABULIX_DATA_DIR ${PROJECT_BINARY_DIR}/data)
configure_file(data/tabulix.desktop.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.desktop @ONLY)
configure_file(data/tabulix.metainfo.xml.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.metainfo.xml @ONLY)
configure_file(debian/changelog ${TABULIX_DATA_DIR}/changelog COPYONLY)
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
# Debian's copyright file and changelog, which debhelper installs itself
# when it makes the package.
option(TABULIX_DOC_FILES "Install the copyright file and the changelog" ON)
if(TABULIX_DOC_FILES)
  install(FILES debian/copyright DESTINATION ${TABULIX_DOC_DIR})
  tabulix_install_compressed(tabulix-changelog ${TABULIX_DATA_DIR}/changelog ${TABULIX_DOC_DIR})
endif()
