# What `cmake --install` puts under the prefix (GNU layout):
#   bin/terminus, share/terminus/ (the game's data), the desktop file, icons,
#   AppStream metainfo, the man page, and the licence and README; with
#   TERMINUS_GAMES_LAYOUT, games/terminus and share/games/terminus/.
set(TERMINUS_APP_ID "org.example.terminus" CACHE STRING "AppStream component id")
set(TERMINUS_HOMEPAGE "https://terminus.example.org" CACHE STRING "Project home page")
set(TERMINUS_SCREENSHOT_BASE "${TERMINUS_HOMEPAGE}/screenshots" CACHE STRING
  "Address the README's screenshots are published under")
configure_file(${PROJECT_SOURCE_DIR}/dist/terminus.6.in ${PROJECT_BINARY_DIR}/dist/terminus.6 @ONLY)
# The metainfo's template; cmake/lang.cmake merges the translations into it.
configure_file(${PROJECT_SOURCE_DIR}/dist/terminus.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/dist/terminus.metainfo.xml.in @ONLY)
include(${PROJECT_SOURCE_DIR}/cmake/lang.cmake)

install(TARGETS terminus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TERMINUS_BUILD_DATA}/ DESTINATION ${TERMINUS_INSTALL_DATADIR})
install(FILES ${TERMINUS_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES dist/icons/terminus-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME terminus.png)
endforeach()
install(FILES dist/terminus.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TERMINUS_METAINFO_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page and the Debian-format changelog go in compressed, as Debian
# wants them (gzip -n: no name or time stamp, so builds are reproducible).
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/terminus.6.gz
  COMMAND ${GZIP} -9nkf ${PROJECT_BINARY_DIR}/dist/terminus.6
  DEPENDS ${PROJECT_BINARY_DIR}/dist/terminus.6 VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/changelog.gz
  COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/dist/changelog > ${PROJECT_BINARY_DIR}/dist/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/changelog)
add_custom_target(terminus_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/terminus.6.gz ${PROJECT_BINARY_DIR}/dist/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/dist/terminus.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md CHANGELOG.md ${PROJECT_BINARY_DIR}/dist/changelog.gz dist/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
