# Installing the game the way a desktop expects it (the executable, a menu
# entry, the icon at every size of the hicolor theme and an AppStream
# description), and a Debian package of that:
#   cmake --install build --prefix /usr/local
#   cmake --build build --target package
include(GNUInstallDirs)

set(TABULIX_DATA_DIR ${PROJECT_BINARY_DIR}/data)
configure_file(data/tabulix.desktop.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.desktop @ONLY)
configure_file(data/tabulix.metainfo.xml.in ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.metainfo.xml @ONLY)

install(TARGETS tabulix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TABULIX_DATA_DIR}/${TABULIX_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are drawn by the program in assets/draw/ and committed, like the
# rest of the art, so that building never draws.
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TABULIX_DESKTOP_ID}.png)
endforeach()

string(TOLOWER "${PROJECT_NAME}" CPACK_PACKAGE_NAME)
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
# board ask for DejaVu Sans Mono by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
