#pragma once
// Which UI element a pointer lands on: the topmost active element under the
// point on the highest canvas. Elements scaled to zero and inactive ones are
// never hit. The hit element passes the event to the nearest control on it or
// above it (button, slider, scroll bar, input field, hold button).
#include <vector>

#include "engine/core/math.h"

namespace engine {
class World;
class Object;
class Canvas;
class Button;
class Slider;
class Scrollbar;
class InputField;
class HoldButton;
}  // namespace engine

namespace engine::ui {

struct Hit {
    Object* element = nullptr;  // topmost element under the point, or none
    Button* button = nullptr;   // control that receives the event (at most one set)
    Slider* slider = nullptr;
    Scrollbar* scrollbar = nullptr;
    InputField* inputField = nullptr;
    HoldButton* hold = nullptr;  // a press-and-hold control (pedal, steering button)
    explicit operator bool() const { return element != nullptr; }
};

Hit hitTest(World& world, Vec2 canvasPoint);

/// Active canvases, lowest sort order first (drawing order).
std::vector<Canvas*> canvasesInDrawOrder(World& world);

}  // namespace engine::ui
