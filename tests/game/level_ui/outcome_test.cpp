// The outcome the result panels show: stars from the multiplier's band and
// the reason of each way of losing.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"
#include "game/level_ui/trip_results.h"
#include "level_ui_fixture.h"

using namespace game;

namespace {
constexpr double kPanel = 0.7;  // just past the panel animation

int litStars(const UIManager& ui) {
    int lit = 0;
    for (const auto& star : ui.WinStars) lit += star && star->activeSelf() ? 1 : 0;
    return lit;
}
}  // namespace

TEST_F(LevelUiTest, StarsFollowTheMultiplierBand) {
    // The gauge is discontent: happiness H = 100 - g; each band's lower bound belongs to it.
    const struct {
        float gauge;
        int stars;
    } cases[] = {{0.f, 3}, {20.f, 3}, {20.5f, 2}, {50.f, 2}, {50.5f, 1}, {80.f, 1}, {80.5f, 0}, {99.f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("gauge " + std::to_string(c.gauge));
        TearDown();
        SetUp();
        ui->Win(c.gauge, 1000.f);
        EXPECT_EQ(ui->Stars, c.stars);
        EXPECT_EQ(litStars(*ui), c.stars);
        EXPECT_EQ(ui->Stars, starsForMultiplier(happinessMultiplier(100.f - c.gauge)));
    }
}

TEST(TripOutcome, StarsOfEachMultiplier) {
    EXPECT_EQ(starsForMultiplier(2.f), 3);
    EXPECT_EQ(starsForMultiplier(1.5f), 2);
    EXPECT_EQ(starsForMultiplier(1.f), 1);
    EXPECT_EQ(starsForMultiplier(0.2f), 0);
}

class LoseReasonTest : public LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        auto& station = world().create("Station").add<PatrolFull>();
        station.PatrolSlider = *hud.fuelGauge;
        bar = &world().create("PatrolBar").add<PatrolBar>();
        bar->PatrolSlider = *hud.fuelGauge;
        bar->HappinessSlider = *hud.happinessGauge;
        vehicle->onCrash = [] { PatrolBar::instance->ReduceHappiness(); };
        record().Cash = 1000;
        frames(1);
        hud.fuelGauge->setValue(0.f);
    }
    void runDry() {
        hud.fuelGauge->setValue(9999.5f);
        frames(1);
        run(kPanel);
        ASSERT_TRUE(ui->SoSPanel->activeSelf()) << "a dry tank opens the SOS panel";
    }
    void quitFromSos() {
        hud.buttons.sosQuit->click();
        run(1.0 + kPanel);
    }
    PatrolBar* bar = nullptr;
};

TEST_F(LoseReasonTest, TooManyCrashesLoseForUnhappyPassengers) {
    vehicle->simulateImpacts(20);
    frames(1);
    run(1.0 + kPanel);
    EXPECT_EQ(ui->LoseReason, "unhappy");
    EXPECT_TRUE(ui->LosePanel->activeSelf());
    EXPECT_EQ(ui->LoseReasonText->text, loseReasonText("unhappy"));
}

TEST_F(LoseReasonTest, QuitFromThePanelADryTankOpenedIsForFuel) {
    runDry();
    quitFromSos();
    EXPECT_EQ(ui->LoseReason, "fuel");
    EXPECT_EQ(ui->LoseReasonText->text, "Out of fuel");
}

TEST_F(LoseReasonTest, QuitFromThePanelThePlayerOpenedIsAQuit) {
    hud.buttons.sos->click();
    run(kPanel);
    quitFromSos();
    EXPECT_EQ(ui->LoseReason, "quit");
}

TEST_F(LoseReasonTest, QuitLaterAfterRefuellingADryTankIsAQuit) {
    // Back and respawn stay locked after the refuel; the tank is full again.
    runDry();
    hud.buttons.sosRefuel->click();
    run(kPanel);
    ASSERT_FALSE(ui->SoSPanel->activeSelf());
    hud.buttons.sos->click();
    run(kPanel);
    quitFromSos();
    EXPECT_EQ(ui->LoseReason, "quit");
}

TEST_F(LoseReasonTest, PanelButtonsAreReachedByKeyboardOnly) {
    // With the SOS panel open, the highlight moves among its own live buttons
    // (the HUD behind is out of reach), skips the locked ones and presses Quit.
    record().Cash = 0;  // too little for the refuel: all but Quit lock
    ui->OpenSOS();
    run(kPanel);
    auto& events = world().system<engine::ui::UiEvents>();
    events.navigate({0.f, -1.f});
    frames(1);
    EXPECT_EQ(events.highlighted(), hud.buttons.sosQuit) << "the only live button of the open panel";
    events.submit();
    run(1.0 + kPanel);
    EXPECT_TRUE(ui->LosePanel->activeSelf());
    events.navigate({1.f, 0.f});
    frames(1);
    EXPECT_EQ(events.highlighted(), hud.buttons.loseRestart) << "the lose panel's first exit";
}
