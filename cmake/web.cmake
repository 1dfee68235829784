# The browser build (emcmake, from `make web`): the same engine, game and
# scenes, with the libraries scripts/web-deps.sh built for WebAssembly in
# TERMINUS_WEB_PREFIX and the header-only Debian packages reached through a
# folder of links, so no glibc header from /usr/include comes in.
if(NOT TERMINUS_WEB_PREFIX OR NOT EXISTS "${TERMINUS_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "TERMINUS_WEB_PREFIX must name a prefix made by scripts/web-deps.sh (use `make web`)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TERMINUS_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${TERMINUS_WEB_PREFIX}")

# The sysroot carries an SDL2 config meaning emscripten's downloaded port:
# each library is found in the prefix by its exact folder.
foreach(pkg SDL2 SDL2_ttf SDL2_image SDL2_mixer box2d freetype)
  set(${pkg}_DIR "${TERMINUS_WEB_PREFIX}/lib/cmake/${pkg}")
endforeach()
find_package(SDL2 REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_DIR})
find_package(freetype REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${freetype_DIR})
find_package(SDL2_ttf REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_ttf_DIR})
# SDL2_image decodes PNG and JPEG with its own stb code; its config still
# asks for the system libraries by name.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_image_DIR})
find_package(SDL2_mixer REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_mixer_DIR})
find_package(box2d REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${box2d_DIR})
# Static builds name their targets NAME-static; the game links the plain names.
foreach(t SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${t})
    add_library(${t} INTERFACE IMPORTED)
    target_link_libraries(${t} INTERFACE ${t}-static)
  endif()
endforeach()

add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE "${TERMINUS_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SQLITE3 INTERFACE "${TERMINUS_WEB_PREFIX}/lib/libsqlite3.a")

# Header-only Debian packages, each through its own link.
set(_links "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_links}")
foreach(dir glm nlohmann CLI tiny_gltf.h stb/stb_image.h stb/stb_image_write.h)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/web-deps.sh installs it)")
  endif()
  get_filename_component(_name "${dir}" NAME)
  file(CREATE_LINK "/usr/include/${dir}" "${_links}/${_name}" SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
# The glTF reader is one header (Debian's libtinygltf-dev); the desktop links
# Debian's shared library built from it, the browser build compiles its code
# once (engine/platform/web/tinygltf.cpp) with the stb decoders it names.
add_library(terminus_tinygltf STATIC "${PROJECT_SOURCE_DIR}/engine/platform/web/tinygltf.cpp")
target_include_directories(terminus_tinygltf SYSTEM PUBLIC "${_links}")
add_library(TinyGLTF::TinyGLTF ALIAS terminus_tinygltf)
foreach(t glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  target_include_directories(${t} SYSTEM INTERFACE "${_links}")
endforeach()

# WebGL 2 through the GL ES 3.0 headers, which the renderer's GL header
# maps onto, and the C++20 header libc++ 13 lacks: engine/platform/web/include.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/engine/platform/web/include")
# clang 14 warns each coroutine that the experimental names go away in LLVM
# 15, whose libc++ has <coroutine>; EM_ASM's $0 arguments are meant.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# Fonts come from the page's data; no fontconfig, no libcurl, one thread.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
target_link_options(CURL::libcurl INTERFACE "-sFETCH=1")

# The game catches what the JSON reader throws on a damaged file.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emcc's JavaScript steps need acorn from Debian's node modules, which some
# node builds do not search by themselves.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
