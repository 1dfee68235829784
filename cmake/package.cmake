# `make package`: a Debian package of the installed layout under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terminus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the long description in lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Pick one of four buses and take it through Highway and City levels:
park in the roadside bays, let the passengers board, follow the City
routes and park at the terminal. Keep the tank full and the passengers
happy, earn cash on every trip and spend it in the garage on buses,
engine and brake steps, rims and paint.")
set(CPACK_PACKAGE_CONTACT "The Terminus developers <terminus@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TERMINUS_HOMEPAGE})
# The libraries the program links are found by dpkg-shlibdeps; the font, the
# OpenGL library libepoxy opens at run time and the Mesa drivers are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# SDL2, sound, pictures, text and HTTP are opened when first needed, not linked
# (engine/core/sdl_library.h, shared_library.h), so dpkg-shlibdeps does not see
# them: their packages are the ones that hold the files this build was made against.
foreach(soname libSDL2-2.0.so.0 libSDL2_mixer-2.0.so.0 libSDL2_image-2.0.so.0 libSDL2_ttf-2.0.so.0 libcurl.so.4)
  find_library(TERMINUS_OPENED_${soname} NAMES ${soname})
  if(NOT TERMINUS_OPENED_${soname})
    message(FATAL_ERROR "${soname} not found: the package could not name what it opens")
  endif()
  file(REAL_PATH "${TERMINUS_OPENED_${soname}}" file)
  execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  string(REGEX MATCH "^[^:,]+" owner "${owner}")
  if(failed OR NOT owner)
    message(FATAL_ERROR "no Debian package holds ${file}: the package could not name what it opens")
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${owner}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
