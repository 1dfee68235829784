# What `cmake --install` puts under the prefix (GNU layout):
#   bin/terminus, share/terminus/ (the game's data), the desktop file, icons,
#   AppStream metainfo, the man page, and the licence and README.
set(TERMINUS_APP_ID "org.example.terminus" CACHE STRING "AppStream component id")
set(TERMINUS_HOMEPAGE "https://terminus.example.org" CACHE STRING "Project home page")
set(TERMINUS_SCREENSHOT_BASE "${TERMINUS_HOMEPAGE}/screenshots" CACHE STRING
  "Address the README's screenshots are published under")
configure_file(${PROJECT_SOURCE_DIR}/dist/terminus.6.in ${PROJECT_BINARY_DIR}/dist/terminus.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/terminus.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/dist/${TERMINUS_APP_ID}.metainfo.xml @ONLY)

install(TARGETS terminus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TERMINUS_BUILD_DATA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/terminus)
install(FILES dist/terminus.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES dist/icons/terminus-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME terminus.png)
endforeach()
install(FILES dist/terminus.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/dist/${TERMINUS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/terminus.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
