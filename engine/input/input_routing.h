#pragma once
// The world's input: the one path every key and pointer event takes, whether
// it comes from the window or from the script console. Keys become actions
// through the key bindings (driving) and the action table's menu keys;
// pointer events go to the UI. At the end of a poll the frame's actions go
// down the receivers, topmost first (input_receiver.h), and the menu actions
// move and press the UI highlight (which the UI keeps inside the topmost open
// panel). Both platforms poll through here, so a headless run sees exactly
// what a window would. Everything lives in the world: a new world starts
// with nothing held and the default keys.
//
// A poll:  in.beginPoll(); in.routeKey(...) per device event;
//          in.routeInjected(windowSize); in.endPoll();
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/input/input.h"
#include "engine/input/input_receiver.h"
#include "engine/input/key_bindings.h"

namespace engine {

class Behaviour;
class World;

/// The picture injected clicks are measured on: a 1280x720 screenshot, origin top left.
inline constexpr Vec2 kClickPictureSize{1280.f, 720.f};

class InputRouter : public System {
public:
    /// The actions held and pressed, whatever fed them.
    Input& state() { return state_; }
    const Input& state() const { return state_; }
    /// The run's driving keys: the defaults until the options change them.
    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }

    /// `receive` hears each poll's actions at `layer` while `owner` is live,
    /// active and started; receivers of one layer hear them in the order they
    /// listened.
    void listen(InputLayer layer, const Behaviour& owner, std::function<void(InputEvents&)> receive);

    /// A key from outside the devices (the console); taken at the next poll.
    void injectKey(Key key, bool down);
    /// A click (press and release) at a pixel of a 1280x720 screenshot; taken at the next poll.
    void injectClick(Vec2 picturePixel);

    /// Start of a poll: clears the last poll's pressed and released edges.
    void beginPoll();
    /// A key went down or up. Repeats only feed the UI's editing keys (Backspace).
    void routeKey(Key key, bool down, bool repeat = false);
    /// A game-controller button went down or up: its action as the bindings
    /// have it (or the pad catcher's, when one waits).
    void routePadButton(PadButton button, bool down);
    /// Hands on the injected events as if the window had sent them; `windowSize`
    /// in the pointer's pixels (the headless "window" is 1280x720).
    void routeInjected(Vec2 windowSize);
    /// End of a poll: the actions down the receivers, then the menu actions to the UI highlight.
    void endPoll();

    /// Choosing a key (the options panel): the next key pressed goes to the
    /// catcher instead of becoming an action; then the catcher is cleared.
    void catchNextKey(std::function<void(Key)> catcher) { catcher_ = std::move(catcher); }
    bool catchingKey() const { return static_cast<bool>(catcher_); }
    /// The same for the next pad button pressed.
    void catchNextPadButton(std::function<void(PadButton)> catcher) { padCatcher_ = std::move(catcher); }
    bool catchingPadButton() const { return static_cast<bool>(padCatcher_); }

    /// A drag that began on no control (a press on the open view, held):
    /// true with its travel so far in canvas pixels (x right, y up). Looking
    /// around with the mouse rides on it.
    bool freeDrag(Vec2& travel) const;

    /// Lets go of every key (a lost window focus).
    void releaseAllKeys();

    void frameStart() override;

private:
    friend InputRouter& input(World& world);
    struct Receiver {
        InputLayer layer;
        Ref<const Behaviour> owner;
        std::function<void(InputEvents&)> receive;
    };
    struct Injected {
        bool click = false;
        Key key = kNoKey;
        bool down = false;
        Vec2 at{0.f};
    };
    void refreshKeyboardActions();
    void dispatch();

    World* world_ = nullptr;
    Input state_;
    KeyBindings bindings_ = KeyBindings::defaults();
    std::vector<Key> keysDown_;
    std::vector<Injected> injected_;
    std::function<void(Key)> catcher_;
    std::function<void(PadButton)> padCatcher_;
    std::vector<Receiver> receivers_;
    void add(Receiver r);
    int dispatching_ = 0;              // walks of receivers_ under way
    std::vector<Receiver> joining_;    // listened during a walk: added after it
};

/// The world's input.
InputRouter& input(World& world);

}  // namespace engine
