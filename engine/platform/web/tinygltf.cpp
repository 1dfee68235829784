// The glTF reader's code for the browser build, compiled once from Debian's
// header, with the stb image decoders it uses for embedded pictures.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <tiny_gltf.h>
