// Fonts in the browser come with the page's data (the same DejaVu files the
// desktop finds through fontconfig), preloaded under /fonts.
#include <strings.h>

#include <system_error>

#include "engine/core/font_lookup.h"

namespace engine {

FontMatch findFont(const std::string& family, bool bold) {
    FontMatch found;
    const std::filesystem::path file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return found;
    found.file = file;
    found.family = kUiFontFamily;
    found.exact = strcasecmp(family.c_str(), kUiFontFamily) == 0;
    return found;
}

const FontMatch& uiFont(bool bold) {
    static const FontMatch regular = findFont(kUiFontFamily, false);
    static const FontMatch heavy = findFont(kUiFontFamily, true);
    return bold ? heavy : regular;
}

}  // namespace engine
