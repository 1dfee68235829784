#pragma once
// Generated icons by name: simple white pictures on a clear background, so an
// Image's colour tints them. Ask for one with engine::icon("engine_on").
#include <array>
#include <string_view>

#include "engine/ui/sprite.h"

namespace engine {

inline constexpr std::array<std::string_view, 36> kIconNames{
    "engine_on", "engine_off", "dashboard_hide", "dashboard_show", "drive",     "reverse",    "check",
    "sound_on",  "sound_off",  "music_on",       "music_off",      "arrow_left", "arrow_right", "lock",
    "pause",     "sos",        "horn",           "mirror",         "fuel",      "smile",      "cash",
    "gear",      "info",       "cart",           "trophy",         "star",      "close",      "play",
    "garage",    "arrow_up",   "arrow_down",     "bus",            "pedal_brake", "pedal_accelerator",
    "restart",   "home"};

/// The icon with this name (shared), known by name: the renderer draws it
/// from iconPicture when it first shows, so a run that draws nothing never
/// generates one. An unknown name logs a warning and draws as a flat rectangle.
SpriteRef icon(std::string_view name);

/// The icon's pixels (shared; generated once, on first use); without pixels
/// for an unknown name.
SpriteRef iconPicture(std::string_view name);

/// True when `name` is one of kIconNames.
bool isIconName(std::string_view name);

/// Pixel size of generated icons (square).
inline constexpr int kIconSize = 64;

}  // namespace engine
