# Stages the shipped assets beside the generated ones in the build tree and
# lists every file in the manifest, which the program checks at start.
add_custom_target(terminus_data ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/assets -DDEST=${TERMINUS_BUILD_DATA}
          -P ${PROJECT_SOURCE_DIR}/cmake/stage_data.cmake
  VERBATIM)
if(TARGET terminus_sounds)
  add_dependencies(terminus_data terminus_sounds)
endif()
if(TARGET terminus_catalogues)
  add_dependencies(terminus_data terminus_catalogues)
endif()
add_dependencies(terminus terminus_data)
