#pragma once
// Pointer, text and menu-navigation events for the UI. The platform queues
// them as they arrive; the world's frame hands them out in its systems'
// update, so a click handler that loads a scene runs inside the frame (the
// switch is deferred to its end).
#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {
class Button;
class Slider;
class Scrollbar;
class InputField;
class HoldButton;
}  // namespace engine

namespace engine::ui {

class UiEvents : public System {
public:
    enum class Kind { Down, Move, Up, LookDown, LookUp, Text, Backspace, Navigate, Submit, SubmitField };
    struct Event {
        Kind kind;
        Vec2 point{0.f};  // canvas pixels (pointer events)
        int pointer = 0;  // 0 the mouse, 1.. touches
        std::string text;
        Vec2 direction{0.f};  // Navigate: unit step
    };

    void pointerDown(Vec2 canvasPoint, int pointer = 0) { queue_.push_back({Kind::Down, canvasPoint, pointer, {}, {}}); }
    void pointerMove(Vec2 canvasPoint, int pointer = 0) { queue_.push_back({Kind::Move, canvasPoint, pointer, {}, {}}); }
    void pointerUp(Vec2 canvasPoint, int pointer = 0) { queue_.push_back({Kind::Up, canvasPoint, pointer, {}, {}}); }
    /// The mouse's look buttons (right, middle): held, the mouse's moves are a
    /// free drag wherever the press began; never a click on a control.
    void lookDown(Vec2 canvasPoint) { queue_.push_back({Kind::LookDown, canvasPoint, kLookPointer, {}, {}}); }
    void lookUp(Vec2 canvasPoint) { queue_.push_back({Kind::LookUp, canvasPoint, kLookPointer, {}, {}}); }
    void typed(std::string utf8) { queue_.push_back({Kind::Text, {}, 0, std::move(utf8), {}}); }
    void backspace() { queue_.push_back({Kind::Backspace, {}, 0, {}, {}}); }
    /// Keyboard or gamepad focus: move the highlight among the buttons that may take
    /// it (see focus_scope.h: the topmost open panel, else the topmost canvas).
    void navigate(Vec2 direction) { queue_.push_back({Kind::Navigate, {}, 0, {}, direction}); }
    /// Presses the highlighted button (when it may still take the highlight).
    void submit() { queue_.push_back({Kind::Submit, {}, 0, {}, {}}); }
    /// Enter in the focused text field: its own submit, else as submit().
    void submitField() { queue_.push_back({Kind::SubmitField, {}, 0, {}, {}}); }

    /// The button with the keyboard highlight (absent when none).
    Button* highlighted() const { return highlighted_.get(); }
    InputField* focusedField() const { return focused_.get(); }
    /// A shown, interactable text field has the keyboard: keys type into it
    /// (Space is a space there, not a button press).
    bool typing() const;

    /// A press that hit no control, still held: its travel so far.
    bool freeDrag(Vec2& travel) const {
        if (freePointer_ < 0) return false;
        travel = freeNow_ - freeStart_;
        return true;
    }

    void update(float) override;
    void sceneUnloading() override;

private:
    struct Press {
        int pointer = -1;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<Scrollbar> scrollbar;
        Ref<HoldButton> hold;  // held while this pointer stays on it
        Vec2 grabOffset{0.f};
    };
    void handle(const Event& e);
    void drag(Press& p, Vec2 point);
    void moveHighlight(Vec2 direction);
    /// The live, interactable buttons the highlight may go to now.
    std::vector<Button*> focusCandidates() const;
    void focusField(InputField* field);

    std::deque<Event> queue_;
    std::vector<Press> presses_;
    Ref<Button> highlighted_;
    Ref<InputField> focused_;
    static constexpr int kLookPointer = 1 << 20;  // a look button's drag (it moves with the mouse, pointer 0)
    int freePointer_ = -1;  // the pointer of a press on no control (or of a look button), while held
    Vec2 freeStart_{0.f}, freeNow_{0.f};
};

}  // namespace engine::ui
