// The level's rules report their outcomes through LevelOutcomes and nothing
// else: each rule here runs with a recording listener in place of the
// level's screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/game_manager.h"
#include "game/level/backcheck.h"
#include "game/level/city_level1.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"
#include "game/level/respawn_location.h"
#include "support/fresh_run.h"

namespace {

// Each rule's calls are turned into short lines of text, and the whole list is compared with the
// lines expected. The fixture builds a director, this listener and a tagged bus; the listener
// claims the shared instance as it wakes, so it has to exist before a rule acts. The table test
// rebuilds the world for every row and sets one rule off, by calling it or by letting frames pass.
// The last test destroys the listener and looks at the rules' own state instead.
class RecordedOutcomes : public game::LevelOutcomes {
public:
    std::vector<std::string> heard;

    void awake() override { instance.claim(*this); }
    void noticeShown(engine::Text& label) override { heard.push_back("notice " + label.text); }
    // Both figures are cut to whole numbers, so 12.9 and 3.2 would be recorded as "parked 12 3".
    void parked(float happiness, float distance) override {
        heard.push_back("parked " + std::to_string(int(happiness)) + " " + std::to_string(int(distance)));
    }
    void outOfFuel() override { heard.push_back("out of fuel"); }
    void refuelUnaffordable() override { heard.push_back("refuel unaffordable"); }
    void stopTaken(int cityLevel, std::string_view tag) override {
        heard.push_back("stop " + std::to_string(cityLevel) + " " + std::string(tag));
    }
    void discontentFull() override { heard.push_back("discontent full"); }
    void respawnPointPassed(engine::Vec3 p) override {
        heard.push_back("respawn " + std::to_string(int(p.x)) + " " + std::to_string(int(p.z)));
    }
};

class OutcomesTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        director = &world().create("GameManager").add<game::GameManager>();
        listener = &world().create("Screen").add<RecordedOutcomes>();
        bus = &world().create("Bus");
        bus->setTag(game::kPlayerTag);
        vehicle = &bus->add<engine::VehicleController>();
        frames(1);
    }
    // The collider goes straight to a rule's handler, so a case sets its tag and layer here and
    // the bus doesn't have to drive into anything.
    engine::Collider& touching(const char* name, const char* tag, const char* layer, engine::Vec3 at = {}) {
        engine::Object& o = world().create(name);
        o.setTag(tag);
        o.setLayer(layer);
        o.setPosition(at);
        return o.add<engine::Collider>(engine::Collider::box({1.f, 1.f}, true));
    }
    engine::Slider& gauge(float max, float value) {
        auto& s = world().create("Gauge").add<engine::Slider>();
        // The range is set before the value, so that a value such as 9999.5 is set against the
        // range it belongs to.
        s.maxValue = max;
        s.setValue(value);
        return s;
    }
    /// The fuel and discontent watcher on gauges at these values, for two frames.
    void watchGauges(float fuelUsed, float discontent) {
        auto& bar = world().create("PatrolBar").add<game::PatrolBar>();
        // The gauge counts fuel used, so a nearly full slider is a nearly empty tank: 9999.5 of
        // 10000 leaves half a unit.
        bar.PatrolSlider = gauge(10000.f, fuelUsed);
        bar.HappinessSlider = gauge(100.f, discontent);
        frames(2);
    }
    engine::Text& label(const char* text = "") {
        auto& t = world().create("Label").add<engine::Text>();
        t.text = text;
        return t;
    }

    // These point into the current world and change with each SetUp, so the table's lambdas
    // capture `this` and read them when they run.
    game::GameManager* director = nullptr;
    RecordedOutcomes* listener = nullptr;
    engine::Object* bus = nullptr;
    engine::VehicleController* vehicle = nullptr;
};

}  // namespace

TEST_F(OutcomesTest, EachRuleReportsItsOutcomeToTheListener) {
    const struct {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> want;
    } cases[] = {
        {"a notice pops up through the screen",
         [this] { game::say(&label(), "Deducted $5"); },
         {"notice Deducted $5"}},
        {"the tank runs dry with the engine running", [this] { watchGauges(9999.5f, 0.f); }, {"out of fuel"}},
        {"the discontent reaches its limit", [this] { watchGauges(0.f, 100.f); }, {"discontent full"}},
        {"the SOS refuel costs more than the cash",
         [this] {
             game::sharedGameData().Cash = 0;
             auto& station = world().create("Station").add<game::PatrolFull>();
             station.PatrolSlider = gauge(10000.f, 5000.f);
             station.Full(1);
         },
         {"refuel unaffordable"}},
        {"a checkpoint is passed",
         [this] {
             auto& respawn = bus->add<game::RespawnLocation>();
             respawn.onTriggerEnter(touching("Checkpoint", "Respawn", "Default", {40.f, 0.f, -12.f}));
         },
         {"respawn 40 -12"}},
        {"parked at the terminal: won 3 s later",
         [this] {
             auto& terminal = world().create("Terminal").add<game::Backcheck>();
             // The tail counts as an arrival while the label holds this instruction; with
             // objectives still open the terminal starts no wait.
             terminal.Help = label(game::kParkAtTerminal);
             frames(1);
             terminal.onTriggerEnter(touching("Tail", "Untagged", "Back"));
             run(2.9);
             EXPECT_TRUE(listener->heard.empty()) << "not before the 3 s";
             // 2.9 s and 0.2 s make 3.1 s, which crosses the 3 s wait between the two checks.
             run(0.2);
         },
         {"parked 0 0"}},
        {"a City stop is taken",
         [this] {
             director->GameMode = 1;
             auto& route = bus->add<game::CityLevel1>();
             route.Help = label();
             frames(1);
             listener->heard.clear();  // the route's first instruction
             // Taking the stop directly skips the wait for the bus to stand still. The next
             // instruction is recorded before the stop itself.
             route.LevelProceeding(touching("Stop", "BusStop", "Default"));
         },
         {"notice Drop The Passengers To Next Bus Stop", "stop 0 BusStop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The framework has already run SetUp once and will run TearDown once at the end, so
        // tearing down first keeps the calls paired.
        TearDown();  // a fresh run for each case
        SetUp();
        c.act();
        EXPECT_EQ(listener->heard, c.want);
    }
}

TEST_F(OutcomesTest, WithNoListenerTheRulesStillKeepTheirOwnState) {
    listener->object().destroy();
    frames(1);
    watchGauges(9999.5f, 0.f);
    EXPECT_FALSE(vehicle->engineRunning()) << "the tank is dry whether or not a screen hears of it";
    // The last half unit is used up and the gauge ends exactly at its maximum, 10000, not beyond
    // it.
    EXPECT_EQ(game::PatrolBar::instance->PatrolSlider->value(), 10000.f);
    game::say(&label(), "nobody listens");  // nothing to reach, nothing breaks
}
