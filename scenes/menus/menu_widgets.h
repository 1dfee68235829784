#pragma once
// Building blocks of the menu screens: canvases, images, labels, buttons
// with an icon, pop-up panels and the cash display, all in canvas pixels
// (1280x720, offsets of centres from the parent's centre).
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace scenes::menus {

namespace palette {
inline constexpr engine::Color kNight = engine::Color::rgb(16, 24, 46);
inline constexpr engine::Color kPanel = engine::Color::rgb(24, 36, 66, 240);
inline constexpr engine::Color kPanelEdge = engine::Color::rgb(255, 196, 36);
inline constexpr engine::Color kShade = engine::Color::rgb(0, 0, 0, 150);
inline constexpr engine::Color kBar = engine::Color::rgb(10, 16, 32, 200);
inline constexpr engine::Color kYellow = engine::Color::rgb(255, 196, 36);
inline constexpr engine::Color kBlue = engine::Color::rgb(40, 128, 214);
inline constexpr engine::Color kGreen = engine::Color::rgb(52, 168, 83);
inline constexpr engine::Color kRed = engine::Color::rgb(214, 60, 52);
inline constexpr engine::Color kGrey = engine::Color::rgb(90, 100, 120);
inline constexpr engine::Color kText = engine::Color::rgb(240, 244, 250);
inline constexpr engine::Color kDim = engine::Color::rgb(170, 184, 210);
}  // namespace palette

/// A root canvas covering the screen (its centre at the screen's centre).
engine::Object& canvasRoot(engine::World& world, const std::string& name, int sortOrder = 0);

/// A rectangle with nothing drawn (a group that lays out its children).
engine::Object& group(engine::Object& parent, const std::string& name, engine::Vec2 offset,
                      engine::Vec2 size = {10.f, 10.f});

/// A flat colour, or an icon tinted by the colour when `icon` names one.
engine::Image& image(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                     engine::Color color, const std::string& icon = {});

engine::Text& label(engine::Object& parent, const std::string& name, const std::string& text, engine::Vec2 offset,
                    engine::Vec2 size, int fontSize, engine::Color color = palette::kText, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center);

struct ButtonLook {
    std::string text;            // may be empty (icon only)
    std::string icon;            // may be empty (text only)
    engine::Color color = palette::kBlue;
    int fontSize = 26;
};

/// A button: its face, an icon on the left (or centred without text) and a
/// label as the first text among its children. The handler plays the click.
engine::Button& button(engine::Object& parent, const std::string& name, const ButtonLook& look, engine::Vec2 offset,
                       engine::Vec2 size, std::function<void()> onClick);

/// A pop-up panel on its own canvas above the menu: a shade over the screen,
/// a frame with a title (scale 0), and inside the frame a content group
/// (scale 0). The panel starts hidden.
struct Popup {
    engine::Object* panel = nullptr;
    engine::Object* frame = nullptr;
    engine::Object* content = nullptr;
};
/// `frameIndex` places the frame among the panel's children (the leaderboard
/// keeps it at 2, after two decorations); the content is child
/// `contentIndex` of the frame. `twoStage` false leaves the content at scale
/// 1 (only the frame grows).
Popup popup(engine::World& world, const std::string& name, const std::string& title, engine::Vec2 size,
            int frameIndex = 0, int contentIndex = 0, bool twoStage = true);

/// A sprite of one flat colour (tab faces, transparent bases).
engine::SpriteRef solidSprite(const std::string& name, engine::Color color);

/// The cash display: a dark pill with the cash icon and the amount text.
struct CashDisplay {
    engine::Image* pill = nullptr;
    engine::Text* amount = nullptr;
};
CashDisplay cashDisplay(engine::Object& parent, engine::Vec2 offset, int cash);

}  // namespace scenes::menus
