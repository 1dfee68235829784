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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
