// The frame's input goes down the receivers, topmost first; each takes what
// it handles and the rest flows on; a modal panel takes everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"

using namespace engine;

namespace {

const char* layerName(InputLayer l) {
    switch (l) {
        case InputLayer::Modal: return "modal";
        case InputLayer::Panels: return "panels";
        case InputLayer::Hud: return "hud";
        case InputLayer::Driving: return "driving";
    }
    return "?";
}

// Writes what it hears into the shared log: "hud:Horn" for a press, "driving:held Throttle".
class Listener : public Behaviour {
public:
    // Read in start() to choose the layer and again in the handler to name it in the log, so it
    // must be set before the world's first frame.
    InputLayer layer = InputLayer::Hud;
    std::vector<Action> takes;
    bool takesAll = false;
    // Not owned and not checked for null: the test points it at its own vector before the first
    // frame.
    std::vector<std::string>* log = nullptr;

protected:
    // Not awake: the fields are set after add<>().
    void start() override {
        input(world()).listen(layer, *this, [this](InputEvents& in) {
            // Presses are logged in the order of the action table, not the order they were set:
            // the case that presses Back and then Pause expects "modal:Pause" before "modal:Back".
            for (const ActionInfo& a : actionTable()) {
                if (in.pressed(a.action)) log->push_back(std::string(layerName(layer)) + ":" + std::string(a.name));
            }
            // Asked apart from pressed, because a control that went down in an earlier poll has no
            // press left to report.
            if (in.held(Action::Throttle)) log->push_back(std::string(layerName(layer)) + ":held Throttle");
            // Taking comes after the logging, so a listener still logs what it keeps from the
            // layers below: a HUD that takes Horn writes "hud:Horn" and driving writes nothing for
            // it.
            for (Action a : takes) in.take(a);
            if (takesAll) in.takeAll();
        });
    }
};

struct Layer {
    InputLayer layer;
    std::vector<Action> takes;
    bool takesAll = false;
    bool open = true;  // a closed panel's object is inactive
};

}  // namespace

// Each case builds a world of listeners, runs one poll and frame to start them and a second to
// press, then compares the whole log. Several cases create the lower layers first, so a log that
// runs from the top shows that the layer decides, not the order of listening.
TEST(InputLayers, TopmostHearsFirstAndWhatItTakesGoesNoFurther) {
    using enum Action;
    using L = InputLayer;
    const struct Case {
        const char* label;
        std::vector<Layer> layers;  // listening in this order, whatever their height
        std::vector<Action> pressed;
        bool throttleHeld;
        std::vector<std::string> heard;
    } cases[] = {
        {"nothing taken: every layer hears it, top to bottom",
         {{L::Driving, {}}, {L::Hud, {}}, {L::Panels, {}}, {L::Modal, {}}}, {Pause}, false,
         {"modal:Pause", "panels:Pause", "hud:Pause", "driving:Pause"}},
        {"the pause panel takes P: the HUD never reopens it",
         {{L::Hud, {Pause}}, {L::Panels, {Pause}}}, {Pause}, false, {"panels:Pause"}},
        {"the HUD takes the horn, the pause key flows on",
         {{L::Hud, {Horn}}, {L::Driving, {}}}, {Horn, Pause}, false, {"hud:Horn", "hud:Pause", "driving:Pause"}},
        {"held controls reach driving past the HUD", {{L::Hud, {Throttle}}, {L::Driving, {}}}, {}, true,
         {"hud:held Throttle", "driving:held Throttle"}},
        {"a modal panel over the menu's panels: Esc and P stop at it",
         {{L::Panels, {Back}}, {L::Modal, {Back}, true}}, {Back, Pause}, false, {"modal:Pause", "modal:Back"}},
        {"a modal panel over the level's panels and HUD: nothing below hears",
         {{L::Panels, {Pause}}, {L::Hud, {Pause, Horn}}, {L::Modal, {Back}, true}}, {Pause, Horn}, false,
         {"modal:Horn", "modal:Pause"}},
        {"a modal panel over driving: nothing stays held",
         {{L::Driving, {}}, {L::Modal, {}, true}}, {}, true, {"modal:held Throttle"}},
        {"a closed modal panel lets everything through",
         {{L::Panels, {Back}}, {L::Modal, {Back}, true, false}}, {Back}, false, {"panels:Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case, so no listener or held control is carried into the next one.
        World world;
        std::vector<std::string> heard;
        for (const Layer& l : c.layers) {
            Object& o = world.create(layerName(l.layer));
            auto& listener = o.add<Listener>();
            listener.layer = l.layer;
            listener.takes = l.takes;
            listener.takesAll = l.takesAll;
            listener.log = &heard;
            // With open false, the listener's takesAll must count for nothing: the closed modal
            // case expects "panels:Back" alone.
            o.setActive(l.open);
        }
        // A poll before: the throttle is already down, not pressed this time.
        InputRouter& in = input(world);
        in.beginPoll();
        in.state().setHeld(Throttle, InputSource::Keyboard, c.throttleHeld);
        in.endPoll();
        world.frame(1.f / 60.f);  // the listeners start
        // Drops whatever the starting frame logged, so only the second poll is compared.
        heard.clear();

        in.beginPoll();
        // Nothing is released here: the throttle set in the first poll stays down through this
        // one, which is how a case can expect "held Throttle" without a press.
        for (Action a : c.pressed) in.state().setHeld(a, InputSource::Gamepad, true);
        in.endPoll();
        world.frame(1.f / 60.f);
        EXPECT_EQ(heard, c.heard);
    }
}

namespace {
// On its first Pause it opens a panel: a receiver of the Panels layer, added
// while the actions go round.
class Opener : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    // One behaviour ends up with two receivers, on Hud from the start and on Panels after the
    // first Pause. Neither takes Pause, so the order of the log lines shows which one hears it
    // first.
    void start() override {
        input(world()).listen(InputLayer::Hud, *this, [this](InputEvents& in) {
            if (!in.pressed(Action::Pause)) return;
            log->push_back("hud:Pause");
            // The log line above comes first, so the HUD is heard on each press. Without this
            // check a second press would add another Panels receiver, and a third would log
            // "panels:Pause" twice.
            if (opened_) return;
            opened_ = true;
            input(world()).listen(InputLayer::Panels, *this, [this](InputEvents& e) {
                if (e.pressed(Action::Pause)) log->push_back("panels:Pause");
            });
        });
    }

private:
    bool opened_ = false;
};
}  // namespace

// Presses Pause twice. The first press adds the Panels receiver in the middle of the round, and it
// must not hear that same press; on the second it must come before the HUD, though it was added
// later.
TEST(InputLayers, OneThatListensWhileTheActionsGoRoundHearsFromTheNextFrameInItsPlace) {
    World world;
    std::vector<std::string> heard;
    world.create("Hud").add<Opener>().log = &heard;
    InputRouter& in = input(world);
    world.frame(1.f / 60.f);  // it starts
    auto press = [&] {
        in.beginPoll();
        in.state().setHeld(Action::Pause, InputSource::Gamepad, true);
        in.endPoll();
        world.frame(1.f / 60.f);
        // The release gets a poll and a frame of its own. Without it Pause would stay held, and
        // the next press would make no new edge.
        in.beginPoll();
        in.state().setHeld(Action::Pause, InputSource::Gamepad, false);
        in.endPoll();
        world.frame(1.f / 60.f);
    };
    press();
    EXPECT_EQ(heard, (std::vector<std::string>{"hud:Pause"}));
    heard.clear();
    press();
    // Both lines appear because nobody takes Pause, and Panels stands first because it is the
    // higher layer.
    EXPECT_EQ(heard, (std::vector<std::string>{"panels:Pause", "hud:Pause"}));
}
