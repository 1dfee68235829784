/*
 * Asks fontconfig for the scalable, upright font nearest to a family and weight, and keeps the
 * answers for the UI font. If fontconfig cannot start or has no match, the result stays empty with
 * exact false.
 */
#include "engine/core/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace engine {

FontMatch findFont(const std::string& family, bool bold) {
    FontMatch found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // SDL_ttf reads TrueType and OpenType outlines only.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: they add the user's configured rules and fill
    // in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            found.file = reinterpret_cast<const char*>(file);
        }
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily) {
            found.family = reinterpret_cast<const char*>(matchedFamily);
        }
        // Case is ignored, so "dejavu sans" still counts as exact.
        found.exact = !found.file.empty() && strcasecmp(found.family.c_str(), family.c_str()) == 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

const FontMatch& uiFont(bool bold) {
    // The first call looks up both weights, whichever it asks for.
    static const FontMatch regular = findFont(kUiFontFamily, false);
    static const FontMatch heavy = findFont(kUiFontFamily, true);
    return bold ? heavy : regular;
}

}  // namespace engine
