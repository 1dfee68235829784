// The flow's screens and the director announce; the services that follow
// the flow (ads, sound) only listen. Here a recording listener stands in
// for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/flow_events.h"
#include "game/core/game_manager.h"
#include "game/core/loading_handler.h"
#include "game/core/start_loading_handler.h"
#include "game_core_fixture.h"

namespace {

// Turns each announcement into one line of text, in order of arrival, so a test can compare the
// whole sequence with a single equality.
class RecordedFlow : public game::FlowListener {
public:
    std::vector<std::string> heard;
    std::vector<std::string>* alsoInto = nullptr;  // outlives this listener

    void awake() override { listenToFlow(); }
    // The record is compared by address, not by content, so an equal copy would be written down as
    // "another record".
    void splashStep(game::SplashStep step, const game::GameData& record) override {
        heard.push_back(std::string(step == game::SplashStep::LoadAds ? "load ads" : "show necessary") +
                        (&record == &game::sharedGameData() ? " with the record" : " with another record"));
    }
    // The shared log carries the name of the listening object, which tells two listeners apart
    // when both write to it.
    void sceneOpened(std::string_view name, const game::GameData&) override {
        heard.push_back("opened " + std::string(name));
        if (alsoInto) alsoInto->push_back(object().name() + " heard " + std::string(name));
    }
    // The scale is read during the call itself, so the text shows whether the director had set it
    // before announcing.
    void focusChanged(bool focus) override {
        heard.push_back(std::string(focus ? "focus" : "no focus") + " at scale " +
                        std::to_string(world().time().timeScale));
    }
};

}  // namespace

TEST_F(GameCoreTest, TheDirectorAnnouncesFocusAfterSettingTheTimeScale) {
    world().create("GameManager").add<game::GameManager>();
    auto& listener = world().create("Listener").add<RecordedFlow>();
    world().frame(1.f / 60.f);
    world().setFocus(false);
    world().setFocus(true);
    // std::to_string prints six decimals, so 0.0001f reads "0.000100"; building the expected text
    // the same way keeps both sides in step.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"no focus at scale " + std::to_string(0.0001f),
                                                         "focus at scale " + std::to_string(1.f)}));
}

TEST_F(GameCoreTest, TheSplashAnnouncesItsAdStepsAtTwoAndThreeSeconds) {
    world().registerScene("MainMenu", [](engine::World&) {});
    auto& listener = world().create("Listener").add<RecordedFlow>();
    world().create("Splash").add<game::StartLoadingHandler>().Gdata = &game::sharedGameData();
    // The runs add up to 1.9, 2.1 and 3.1 s: just short of the first step, just past it, and just
    // past the second.
    run(1.9);
    EXPECT_TRUE(listener.heard.empty());
    run(0.2);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"load ads with the record"});
    run(1.0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"load ads with the record", "show necessary with the record"}));
}

TEST_F(GameCoreTest, TheLoadingScreenAnnouncesItselfAndAGoneListenerHearsNothing) {
    world().registerScene("GamePlay", [](engine::World&) {});
    std::vector<std::string> log;
    auto& kept = world().create("Kept").add<RecordedFlow>();
    auto& gone = world().create("Gone").add<RecordedFlow>();
    kept.alsoInto = gone.alsoInto = &log;
    world().frame(1.f / 60.f);
    // The listener is destroyed a full frame before the loading screen exists, and the log lives
    // in the test, so it can be read without touching the destroyed object.
    gone.object().destroy();
    world().frame(1.f / 60.f);
    world().create("Loading").add<game::LoadingHandler>();
    world().frame(1.f / 60.f);
    EXPECT_EQ(log, std::vector<std::string>{"Kept heard Loading"});
}
