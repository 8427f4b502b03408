# Installation as a desktop game (executable, menu entry, icons, AppStream
# metainfo) and a Debian package built by CPack.
include(GNUInstallDirs)

set(ZELVIK_APP_ID org.example.zelvik2000.Zelvik)
set(ZELVIK_ICON_NAME zelvik)
set(ZELVIK_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)

# The executable goes into bin/, or into games/ when the install runs with
# ZELVIK_GAMES_FOLDER set, as the Debian package's does (see
# CPACK_CUSTOM_INSTALL_VARIABLES below): Debian keeps games in /usr/games.
install(CODE "
  if(ZELVIK_GAMES_FOLDER)
    set(zelvik_bindir games)
  else()
    set(zelvik_bindir \"${CMAKE_INSTALL_BINDIR}\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${zelvik_bindir}\" TYPE EXECUTABLE
       FILES \"$<TARGET_FILE:zelvik>\")
  if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${zelvik_bindir}/zelvik\")
  endif()
")

# The icon, drawn by the game's own artwork code at build time.
add_executable(zelvik_icons ${ZELVIK_DIST_DIR}/RenderIcons.cpp)
target_link_libraries(zelvik_icons PRIVATE shell)
set(ZELVIK_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(
  OUTPUT ${ZELVIK_ICON_DIR}/scalable/apps/${ZELVIK_ICON_NAME}.svg
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:zelvik_icons> ${ZELVIK_ICON_NAME} ${ZELVIK_ICON_DIR}
  DEPENDS zelvik_icons
  COMMENT "Drawing the program icon")
add_custom_target(zelvik_icon_files ALL DEPENDS ${ZELVIK_ICON_DIR}/scalable/apps/${ZELVIK_ICON_NAME}.svg)
install(DIRECTORY ${ZELVIK_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${ZELVIK_DIST_DIR}/${ZELVIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, the licence in Debian's machine-readable form and the
# changelog; Debian wants the page and the changelog compressed.
set(ZELVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelvik)
set(ZELVIK_GZ_DIR ${CMAKE_BINARY_DIR}/compressed)
add_custom_command(
  OUTPUT ${ZELVIK_GZ_DIR}/zelvik.6.gz ${ZELVIK_GZ_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELVIK_GZ_DIR}
  COMMAND gzip -9n -c ${ZELVIK_DIST_DIR}/zelvik.6 > ${ZELVIK_GZ_DIR}/zelvik.6.gz
  COMMAND gzip -9n -c ${ZELVIK_DIST_DIR}/changelog > ${ZELVIK_GZ_DIR}/changelog.gz
  DEPENDS ${ZELVIK_DIST_DIR}/zelvik.6 ${ZELVIK_DIST_DIR}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(zelvik_doc_files ALL DEPENDS ${ZELVIK_GZ_DIR}/zelvik.6.gz ${ZELVIK_GZ_DIR}/changelog.gz)
install(FILES ${ZELVIK_GZ_DIR}/zelvik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZELVIK_DIST_DIR}/copyright ${ZELVIK_GZ_DIR}/changelog.gz DESTINATION ${ZELVIK_DOC_DIR})

# The menu entry names the executable by its full installed path, so that it
# starts whether or not that folder is on the PATH. The path is only known
# when installing (cmake --install --prefix P), so the file is made then.
install(CODE "
  if(IS_ABSOLUTE \"\${zelvik_bindir}\")
    set(ZELVIK_TRY_EXEC \"\${zelvik_bindir}/zelvik\")
  else()
    set(ZELVIK_TRY_EXEC \"\${CMAKE_INSTALL_PREFIX}/\${zelvik_bindir}/zelvik\")
  endif()
  set(ZELVIK_EXEC \"\\\"\${ZELVIK_TRY_EXEC}\\\"\")
  configure_file(\"${ZELVIK_DIST_DIR}/${ZELVIK_APP_ID}.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/desktop/${ZELVIK_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${CMAKE_BINARY_DIR}/desktop/${ZELVIK_APP_ID}.desktop\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvik)
set(CPACK_PACKAGE_VENDOR "The Zelvik '2000 authors")
set(CPACK_PACKAGE_CONTACT "The Zelvik '2000 authors <team@zelvik2000.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION "Seven figures of four blocks fall into a well; turn and drop them to fill
and clear whole rows. A hall of fame keeps the ten best games; each user has
their own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The menu entry is written with the final path, not the staging folder's.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_CUSTOM_INSTALL_VARIABLES "ZELVIK_GAMES_FOLDER=ON")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans gives Arial's metrics, so the texts fit their boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Where no X display answers, only a Wayland compositor, the game runs on Qt's
# Wayland platform; X11 sessions and Wayland ones with XWayland need none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# For scripts/screenshot.sh only: saves an X window as a PNG.
add_executable(zelvik_grab EXCLUDE_FROM_ALL ${ZELVIK_DIST_DIR}/GrabWindow.cpp)
target_link_libraries(zelvik_grab PRIVATE Qt6::Gui)
