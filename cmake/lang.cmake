# The languages: po/<code>.po compiled by msgfmt into the data folder
# (locale/<code>/LC_MESSAGES/terminus.mo, found relative to the program like
# the rest of the data), and the desktop file and metainfo with their
# translations merged in.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS TERMINUS_LANGUAGES REGEX "^[a-z]")
set(catalogues)
foreach(code IN LISTS TERMINUS_LANGUAGES)
  set(mo ${TERMINUS_BUILD_DATA}/locale/${code}/LC_MESSAGES/terminus.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TERMINUS_BUILD_DATA}/locale/${code}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${code}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${code}.po VERBATIM)
  list(APPEND catalogues ${mo})
endforeach()

set(po_files)
foreach(code IN LISTS TERMINUS_LANGUAGES)
  list(APPEND po_files ${PROJECT_SOURCE_DIR}/po/${code}.po)
endforeach()
set(TERMINUS_DESKTOP_FILE ${PROJECT_BINARY_DIR}/dist/terminus.desktop)
set(TERMINUS_METAINFO_FILE ${PROJECT_BINARY_DIR}/dist/${TERMINUS_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${TERMINUS_DESKTOP_FILE}
  COMMAND ${MSGFMT} --desktop --template=${PROJECT_SOURCE_DIR}/dist/terminus.desktop.in
          -d ${PROJECT_SOURCE_DIR}/po -o ${TERMINUS_DESKTOP_FILE}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/terminus.desktop.in ${po_files} VERBATIM)
add_custom_command(OUTPUT ${TERMINUS_METAINFO_FILE}
  COMMAND ${MSGFMT} --xml --template=${PROJECT_BINARY_DIR}/dist/terminus.metainfo.xml.in
          -d ${PROJECT_SOURCE_DIR}/po -o ${TERMINUS_METAINFO_FILE}
  DEPENDS ${PROJECT_BINARY_DIR}/dist/terminus.metainfo.xml.in ${po_files} VERBATIM)
add_custom_target(terminus_catalogues ALL DEPENDS ${catalogues} ${TERMINUS_DESKTOP_FILE} ${TERMINUS_METAINFO_FILE})
