// Fuel (drain, station and SOS refuel), discontent and distance.
#include <string>

#include "game/core/shared_record.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"
#include "tests/game/level/level_fixture.h"

namespace {

using engine::Object;

// Fuel, discontent and distance are tested on small worlds with hand-made gauges, where both
// gauges count upwards: fuel used and unhappiness. The price table calls the station's refill
// directly, while another test lets bodies enter its volume. The PatrolBar tests share a fixture
// whose crash callback feeds the discontent gauge, and the loss is then dealt with by the bar's
// own frame. For that reason many checks depend on exactly how many frames have run.
struct PriceCase {
    const char* label;
    float fuelUsed;
    int cash;
    int charge;
    bool paid;
    int price;  // charged when paid
};

class FuelPriceTest : public LevelTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(FuelPriceTest, ChargesOrRefuses) {
    const PriceCase c = GetParam();
    auto& fuel = gauge("Fuel", 10000.f);
    fuel.setValue(c.fuelUsed);
    auto& station = world().create("Station").add<game::PatrolFull>();
    station.PatrolSlider = fuel;
    station.MoneyText = *notice;
    notice->color = engine::colors::white;
    game::sharedGameData().Cash = c.cash;
    frames(1);

    // A charge of 0 stands for the station and a nonzero one for the SOS refill.
    station.Full(c.charge);
    if (c.paid) {
        EXPECT_EQ(game::sharedGameData().Cash, c.cash - c.price);
        EXPECT_EQ(fuel.value(), 0.f);
        EXPECT_EQ(notice->text, "Deducted $" + std::to_string(c.price));
        EXPECT_EQ(notice->color, engine::colors::red);
        EXPECT_TRUE(ui->SOSRefuel->interactable);
    } else {
        EXPECT_EQ(game::sharedGameData().Cash, c.cash);
        EXPECT_EQ(fuel.value(), c.fuelUsed);
        // The two refusals show in different ways: the station writes a notice and leaves the SOS
        // buttons alone, while the SOS refill switches off refuel, back and respawn and leaves
        // quit.
        if (c.charge == 0) {
            EXPECT_EQ(notice->text, "You Don't Have Enough Cash");
            EXPECT_TRUE(ui->SOSRefuel->interactable);
        } else {
            EXPECT_FALSE(ui->SOSRefuel->interactable);
            EXPECT_FALSE(ui->SOSBack->interactable);
            EXPECT_FALSE(ui->SOSRespawn->interactable);
            EXPECT_TRUE(ui->SOSQuit->interactable);
        }
    }
}

// The price is one per full 100 of fuel used, with the fraction dropped: 350.8 costs 3 and 99
// costs 0. An SOS refill adds a flat 50 whatever charge is passed: 10000 costs 100 + 50 = 150, so
// 120 is refused, and 2000 with a charge of 7 costs 20 + 50 = 70.
INSTANTIATE_TEST_SUITE_P(
    Prices, FuelPriceTest,
    ::testing::Values(PriceCase{"StationExactCash", 350.8f, 3, 0, true, 3}, PriceCase{"StationShortByOne", 350.8f, 2, 0, false, 0},
                      PriceCase{"StationUnderAHundredIsFree", 99.f, 0, 0, true, 0},
                      PriceCase{"StationEmptyTank", 10000.f, 500, 0, true, 100},
                      PriceCase{"SosEmptyTankRefused", 10000.f, 120, 50, false, 0},
                      PriceCase{"SosEmptyTankPaid", 10000.f, 150, 50, true, 150},
                      PriceCase{"SosAnyChargeIsFifty", 2000.f, 100, 7, true, 70}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelTest, OnlyTheBusInPlayRefuelsAtAStation) {
    auto& fuel = gauge("Fuel", 10000.f);
    Object& stationObject = world().create("Station");
    stationObject.setTag("Patrol");
    stationObject.add<engine::Collider>(engine::Collider::box({6.f, 24.f}, true));
    auto& station = stationObject.add<game::PatrolFull>();
    station.PatrolSlider = fuel;
    station.MoneyText = *notice;
    game::sharedGameData().Cash = 500;
    // A traffic car: a kinematic body crossing the station.
    Object& car = world().create("TrafficCar");
    car.setPosition({0.f, 0.f, -30.f});
    car.add<engine::Body>(engine::BodyDef{.type = engine::BodyType::Kinematic});
    car.add<engine::Collider>(engine::Collider::box({1.8f, 4.4f}));
    Object& bus = makeBus({30.f, 0.f, -40.f});
    frames(2);

    fuel.setValue(4000.f);
    // The car stands in the middle of the station, so only its not being the player's bus keeps
    // the fuel and cash unchanged.
    car.setPosition({0.f, 0.f, 0.f});
    frames(3);
    EXPECT_EQ(fuel.value(), 4000.f);
    EXPECT_EQ(game::sharedGameData().Cash, 500);

    bus.setPosition({0.f, 0.f, 0.f});
    frames(3);
    EXPECT_EQ(fuel.value(), 0.f);
    // 4000 used costs 40, and 500 - 40 = 460; a second charge would show here as a different sum.
    EXPECT_EQ(game::sharedGameData().Cash, 460) << "charged once, though its sensors entered too";
}

class PatrolBarTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        fuel = &gauge("Fuel", 10000.f);
        discontent = &gauge("Happiness", 100.f);
        bus = &makeBus();
        // The bar is looked up through its instance when a crash happens, so the callback can be
        // set before the bar exists.
        vehicle->onCrash = [] { game::PatrolBar::instance->ReduceHappiness(); };
        bar = &world().create("PatrolBar").add<game::PatrolBar>();
        bar->PatrolSlider = *fuel;
        bar->HappinessSlider = *discontent;
        frames(1);
        // The first frame has already run with the bar in place; resetting afterwards lets the
        // tests count from exactly 0.
        fuel->setValue(0.f);
    }
    engine::Slider* fuel = nullptr;
    engine::Slider* discontent = nullptr;
    Object* bus = nullptr;
    game::PatrolBar* bar = nullptr;
};

TEST_F(PatrolBarTest, DrainsByTheTimeScaleWhileTheEngineRuns) {
    // The drain is one unit per frame times the time scale, not per second: 60 frames use 60, and
    // ten frames at 0.0001 add 0.001.
    frames(60);
    EXPECT_FLOAT_EQ(fuel->value(), 60.f);
    world().time().timeScale = 0.0001f;
    frames(10);
    EXPECT_NEAR(fuel->value(), 60.001f, 1e-4f);
    world().time().timeScale = 1.f;
    vehicle->stopEngine();
    frames(30);
    EXPECT_NEAR(fuel->value(), 60.001f, 1e-4f);
}

TEST_F(PatrolBarTest, EmptyTankStopsTheEngineAndLocksTheWayBack) {
    // One more frame would bring the gauge to 10000.5; it stops at its maximum of 10000, which is
    // also the value that counts as empty.
    fuel->setValue(9999.5f);
    vehicle->control.throttle = 1.f;
    frames(1);
    EXPECT_EQ(fuel->value(), 10000.f);
    EXPECT_FALSE(vehicle->engineRunning());
    EXPECT_EQ(vehicle->throttleInput(), 0.f);
    EXPECT_FALSE(ui->SOSBack->interactable);
    EXPECT_FALSE(ui->SOSRespawn->interactable);
    EXPECT_TRUE(ui->SOSRefuel->interactable);
}

TEST_F(PatrolBarTest, TwentiethCrashEndsTheLevelWithTheGaugeAt95) {
    // A crash adds 5, so 19 give 95 and the twentieth gives 100.
    vehicle->simulateImpacts(19);
    frames(2);
    EXPECT_EQ(discontent->value(), 95.f) << "19 crashes: still playing";
    vehicle->simulateImpacts(1);
    // Read before the next frame on purpose: 95 is both the value after 19 crashes and the value
    // after a loss, so seeing 100 in between is what tells the two apart.
    EXPECT_EQ(discontent->value(), 100.f);
    frames(1);
    EXPECT_EQ(discontent->value(), 95.f) << "the loss leaves the gauge at 95";
    frames(5);
    EXPECT_EQ(discontent->value(), 95.f);
}

TEST_F(PatrolBarTest, LossWaitsForTheEngine) {
    // With the engine off the gauge may sit at 100 for several frames; the loss is handled in the
    // first frame after the engine starts.
    vehicle->stopEngine();
    vehicle->simulateImpacts(20);
    frames(3);
    EXPECT_EQ(discontent->value(), 100.f);
    vehicle->startEngine();
    frames(1);
    EXPECT_EQ(discontent->value(), 95.f);
}

TEST_F(LevelTest, DistanceCountsEveryMoveAndJump) {
    Object& bus = world().create("Bus");
    bus.setTag("Player");
    bus.setPosition({10.f, 0.f, 10.f});
    auto& stats = world().create("Stats").add<game::BusStatsHandler>();
    // This frame lets the counter take the bus's starting place, so the way from the origin to
    // (10, 10) is not counted.
    frames(1);
    for (int i = 0; i < 10; ++i) {
        bus.setPosition(bus.position() + engine::Vec3{0.f, 0.f, 2.f});
        frames(1);
    }
    EXPECT_NEAR(stats.distanceTravelled, 20.f, 1e-3f);
    // Ten moves of 2 brought z from 10 to 30, so the jump to -70 adds 100 to the 20 so far.
    bus.setPosition({10.f, 0.f, -70.f});  // a respawn back to a checkpoint
    frames(1);
    EXPECT_NEAR(stats.distanceTravelled, 120.f, 1e-3f);
}

}  // namespace
