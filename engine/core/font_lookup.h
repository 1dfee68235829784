#pragma once
// Finds a font file by family name through fontconfig, as the desktop does.
#include <filesystem>
#include <string>

namespace engine {

/// The game's UI font family (the fonts-dejavu-core package).
inline constexpr const char* kUiFontFamily = "DejaVu Sans";

struct FontMatch {
    std::filesystem::path file;  // empty when fontconfig has no font at all
    std::string family;          // the family fontconfig answered with
    bool exact = false;          // the family asked for, not a stand-in
};

/// The best font file for the family (bold or regular). fontconfig answers
/// with a stand-in when the family is not installed; `exact` tells.
FontMatch findFont(const std::string& family, bool bold);

/// findFont(kUiFontFamily, bold), looked up once per weight.
const FontMatch& uiFont(bool bold);

}  // namespace engine
