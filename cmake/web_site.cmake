# The browser build's site: build-web/site/ holds index.html, terminus.js,
# terminus.wasm and terminus.data (the game's data and its two fonts,
# preloaded into the page's file system before main starts).
if(NOT TERMINUS_WEB_DATA OR NOT EXISTS "${TERMINUS_WEB_DATA}/manifest.txt")
  message(FATAL_ERROR "TERMINUS_WEB_DATA must name a complete data folder (the desktop build's assets; `make web` passes it)")
endif()
set(TERMINUS_SITE ${PROJECT_BINARY_DIR}/site)
set(_fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(terminus PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TERMINUS_SITE})
target_link_options(terminus PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"ENV\",\"addRunDependency\",\"removeRunDependency\"]"
  # SDL2 outside emscripten's own port calls two runtime helpers by name
  # (a file, since a $ does not pass through the generated makefiles).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_funcs.json"
  "SHELL:--preload-file ${TERMINUS_WEB_DATA}@/data"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET terminus APPEND PROPERTY LINK_DEPENDS ${TERMINUS_WEB_DATA}/manifest.txt)
add_custom_command(OUTPUT ${TERMINUS_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${TERMINUS_SITE}/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html
  VERBATIM)
add_custom_target(terminus_page ALL DEPENDS ${TERMINUS_SITE}/index.html)
add_dependencies(terminus_page terminus)

# The HTTP client's own test, run in a page by tests/web/run.mjs --unit.
add_executable(web_fetch_test ${PROJECT_SOURCE_DIR}/tests/web/fetch_test.cpp)
target_link_libraries(web_fetch_test PRIVATE terminus_engine)
set_target_properties(web_fetch_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/unit)
target_link_options(web_fetch_test PRIVATE -sEXIT_RUNTIME=1 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1)
