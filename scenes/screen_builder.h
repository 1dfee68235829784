#pragma once
// Small helpers for building a screen's UI tree: a canvas covering the
// 1280x720 screen with its pivot at the centre, and images, texts and
// buttons placed by the offset of their centre from their parent's.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace scenes::ui {

inline constexpr engine::Color kNight = engine::Color::rgb(18, 28, 54);
inline constexpr engine::Color kRoad = engine::Color::rgb(52, 56, 64);
inline constexpr engine::Color kLaneMark = engine::Color::rgb(236, 236, 220);
inline constexpr engine::Color kBusYellow = engine::Color::rgb(255, 196, 36);
inline constexpr engine::Color kPanel = engine::Color::rgb(30, 44, 80, 230);
inline constexpr engine::Color kButton = engine::Color::rgb(46, 140, 220);

/// The root of a screen: Canvas and a full-screen Rect.
engine::Object& canvas(engine::World& world, const std::string& name, int sortOrder = 0);

/// A flat-coloured (or iconed) rectangle.
engine::Image& image(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                     engine::Color color, const std::string& icon = {});

engine::Text& text(engine::Object& parent, const std::string& name, const std::string& value, engine::Vec2 offset,
                   engine::Vec2 size, int fontSize, engine::Color color = engine::colors::white, bool bold = false);

/// A button with a label; the handler runs after the click sound.
engine::Button& button(engine::Object& parent, const std::string& name, const std::string& label,
                       engine::Vec2 offset, engine::Vec2 size, std::function<void()> onClick);

/// The backdrop the game's screens share: night sky, a road with lane marks.
void backdrop(engine::Object& canvas);

/// The bus of the splash and loading screens, standing on the backdrop's road.
engine::Image& busOnRoad(engine::Object& canvas);

/// Starts painting that bus on a thread of its own, so the first frame does
/// not wait for it: called once, as the run starts, before the window opens.
void paintBusOnRoadAhead();

}  // namespace scenes::ui
