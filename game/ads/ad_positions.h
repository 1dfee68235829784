#pragma once
// The game's banner positions, as stored in the settings file and passed to
// the adapters (32-bit values; a value outside the list is kept as is).
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class BannerAdPos : int32_t { BOTTOM = 0, BOTTOMLEFT = 1, BOTTOMRIGHT = 2, TOP = 3, TOPLEFT = 4, TOPRIGHT = 5 };
enum class BigBannerAdPos : int32_t { TOPLEFT = 0, TOPRIGHT = 1, BOTTOMLEFT = 2, BOTTOMRIGHT = 3 };
/// The large-banner adapter's own corner type: the same members and values.
using BigBannerPos = BigBannerAdPos;

/// "TOPRIGHT" and the like, or a number; nothing for any other text.
std::optional<BannerAdPos> bannerAdPosFromText(const std::string& text);
std::optional<BigBannerAdPos> bigBannerAdPosFromText(const std::string& text);

}  // namespace game
