#pragma once
// Finds the game's files (fonts, sounds, level data). Generated assets are
// written next to the executable under assets/; shipped ones live in the
// source tree's assets/.
#include <filesystem>
#include <string_view>

namespace engine {

/// The first existing path among: $TERMINUS_ASSETS/rel, <executable dir>/assets/rel,
/// <source dir>/assets/rel, ./assets/rel. The last candidate when none exists.
std::filesystem::path assetPath(std::string_view relative);

/// The folder generated assets go to (<executable dir>/assets).
std::filesystem::path generatedAssetDir();

}  // namespace engine
