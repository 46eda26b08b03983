# Installs the game the way Debian lays out games: the binary in games/, its data in
# share/games/monoride (where the binary looks for it, relative to itself), a desktop entry,
# an icon the game draws itself, AppStream metadata and a man page.
#   cmake --install build/release --prefix /usr/local     (`make install PREFIX=...`)
#   cpack --config build/release/CPackConfig.cmake          (`make deb`)
set(MONORIDE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(MONORIDE_GENERATED ${CMAKE_BINARY_DIR}/packaging)
# The one AppStream id: the desktop entry, the icon and the metadata are named after it.
set(MONORIDE_APP_ID io.github.monoride.Monoride)
# Who answers for the package: its Maintainer field, the changelog's signature and the
# copyright file's contact (`make deb MAINTAINER="Name <address>"`).
set(MONORIDE_MAINTAINER "The Monoride developers <monoride@users.noreply.github.com>"
    CACHE STRING "Name and mail address of the package's maintainer")

# The icon: the player's rider, drawn big on the sky by the game itself (scenes/icon.json)
# offscreen at build time, with nothing of the race's screen around it.
add_custom_command(
  OUTPUT ${MONORIDE_GENERATED}/monoride.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MONORIDE_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen $<TARGET_FILE:monoride>
          --headless --scene icon --frames 30 --window-size 256x256
          --data-dir ${MONORIDE_GENERATED}/icon-data --screenshot ${MONORIDE_GENERATED}/monoride.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MONORIDE_GENERATED}/icon-data
  DEPENDS monoride ${CMAKE_SOURCE_DIR}/assets/scenes/icon.json
  COMMENT "Drawing the icon"
  VERBATIM)

# The man page, compressed the way Debian ships them.
add_custom_command(
  OUTPUT ${MONORIDE_GENERATED}/monoride.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MONORIDE_GENERATED}
  COMMAND sh -c "gzip -9n -c '${MONORIDE_PACKAGING}/monoride.6' > '${MONORIDE_GENERATED}/monoride.6.gz'"
  DEPENDS ${MONORIDE_PACKAGING}/monoride.6
  VERBATIM)

configure_file(${MONORIDE_PACKAGING}/${MONORIDE_APP_ID}.metainfo.xml
               ${MONORIDE_GENERATED}/${MONORIDE_APP_ID}.metainfo.xml @ONLY)
configure_file(${MONORIDE_PACKAGING}/copyright ${MONORIDE_GENERATED}/copyright @ONLY)
configure_file(${MONORIDE_PACKAGING}/changelog ${MONORIDE_GENERATED}/changelog @ONLY)

# The changelog, compressed the way Debian ships them (the package is its own upstream, so
# the file is changelog.gz).
add_custom_command(
  OUTPUT ${MONORIDE_GENERATED}/changelog.gz
  COMMAND sh -c "gzip -9n -c '${MONORIDE_GENERATED}/changelog' > '${MONORIDE_GENERATED}/changelog.gz'"
  DEPENDS ${MONORIDE_GENERATED}/changelog
  VERBATIM)

add_custom_target(monoride_install_files
  DEPENDS ${MONORIDE_GENERATED}/monoride.png ${MONORIDE_GENERATED}/monoride.6.gz
          ${MONORIDE_GENERATED}/changelog.gz)
add_dependencies(monoride_install_files monoride_shipped_data)

install(TARGETS monoride RUNTIME DESTINATION games)
# The minified copy of assets/ (see monoride_shipped_data).
install(DIRECTORY ${MONORIDE_SHIPPED_DATA}/ DESTINATION share/games/monoride)
install(FILES ${MONORIDE_PACKAGING}/${MONORIDE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${MONORIDE_GENERATED}/monoride.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ${MONORIDE_APP_ID}.png)
install(FILES ${MONORIDE_GENERATED}/${MONORIDE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${MONORIDE_GENERATED}/monoride.6.gz DESTINATION share/man/man6)
install(FILES ${MONORIDE_GENERATED}/copyright ${MONORIDE_GENERATED}/changelog.gz
        DESTINATION share/doc/monoride)

# The Debian package: its dependencies are the runtime libraries the binary links (found by
# dpkg-shlibdeps), the OpenGL and EGL libraries it opens at run time (through libepoxy) and
# the font it draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME monoride)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hyper-casual unicycle racing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Race unicycles against bots: hold to ride, drag to steer, flip off\n\
trampolines and the borders of the track, dodge obstacles, level after level.")
set(CPACK_PACKAGE_CONTACT "${MONORIDE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
