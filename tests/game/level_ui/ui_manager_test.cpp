/*
 * Drives the in-level UI and checks the panels, texts, stored records and time scale that result.
 * The fixture supplies a world with a built HUD; the tests reach the manager by clicks or direct
 * calls, then let time pass with run or frames. Time scale links many of them: an opening
 * animation runs at 1, the level then nearly stops, and closing or leaving restores 1. Money is
 * settled once per trip, so a test that needs several outcomes builds a new HUD and manager for
 * each.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/camera.h"
#include "engine/store/pref_store.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "game/core/pref_keys.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/patrol_full.h"
#include "game/level_ui/gear_shift.h"
#include "level_ui_fixture.h"

using namespace game;

namespace {
// Just past the 0.6 s panel animation.
constexpr double kPanel = 0.7;

// The frame is expected as the panel's first child; it is the part whose scale reaches 1 when the
// opening ends.
engine::Object& frameOf(const engine::Ref<engine::Object>& panel) { return *panel->child(0); }

// The defaulted comparison lets one expectation cover the four locks together.
struct SosButtons {
    bool back, respawn, refuel, quit;
    bool operator==(const SosButtons&) const = default;
};
SosButtons sosState(const UIManager& ui) {
    return {ui.SOSBack->interactable, ui.SOSRespawn->interactable, ui.SOSRefuel->interactable,
            ui.SOSQuit->interactable};
}
}  // namespace

// The slowdown comes once the opening has ended: the scale is still 1 right after the click and
// near zero at 0.7 s.
TEST_F(LevelUiTest, PauseStopsTheLevelAndResumeContinuesIt) {
    hud.buttons.pause->click();
    EXPECT_TRUE(ui->PausePanel->activeSelf());
    EXPECT_EQ(timeScale(), 1.f);  // the opening runs at normal speed
    run(kPanel);
    EXPECT_FLOAT_EQ(frameOf(ui->PausePanel).localScale().x, 1.f);
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    // Five seconds at a scale of 0.000001 advance the level clock by about 0.000005 s, far under
    // the bound of 0.001.
    const double before = world().time().time;
    run(5.0);
    EXPECT_LT(world().time().time - before, 0.001);

    // Losing and regaining focus (an interstitial) lets the level run behind the open panel.
    world().setFocus(false);
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    world().setFocus(true);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_TRUE(ui->PausePanel->activeSelf());

    // The regained focus has already set the scale to 1, so this part shows that closing the panel
    // does not slow the level again.
    hud.buttons.resume->click();
    EXPECT_EQ(timeScale(), 1.f);
    run(kPanel);
    EXPECT_FALSE(ui->PausePanel->activeSelf());
    EXPECT_EQ(timeScale(), 1.f);
}

// Resume comes at 0.3 s, halfway through the 0.6 s opening. The slowdown due at the end of the
// opening must be dropped, or it would strike after the panel has closed and leave the level
// almost frozen with nothing to resume from. The 2.0 s are long enough for a late one to show.
TEST_F(LevelUiTest, ResumeDuringTheOpeningLeavesTheLevelRunning) {
    hud.buttons.pause->click();
    run(0.3);
    hud.buttons.resume->click();
    run(2.0);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(ui->PausePanel->activeSelf());
}

// Focus overrides the panel's own scale: losing it sets 0.0001, which is faster than the panel's
// 0.0000001, and regaining it sets 1 with the panel still open. The earlier scale is not restored.
TEST_F(LevelUiTest, SosPanelSlowsTheLevelUntilClosed) {
    record().Cash = 1000;
    hud.buttons.sos->click();
    EXPECT_EQ(timeScale(), 1.f);
    run(kPanel);
    EXPECT_FLOAT_EQ(timeScale(), 0.0000001f);
    world().setFocus(false);
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    world().setFocus(true);
    EXPECT_EQ(timeScale(), 1.f);
    hud.buttons.sosBack->click();
    EXPECT_EQ(timeScale(), 1.f);
    run(kPanel);
    EXPECT_FALSE(ui->SoSPanel->activeSelf());
}

// A refuel costs 50 with no fuel used and 150 at a gauge of 10000, the two ends tried here. Cash
// equal to the price is enough; one less locks back, respawn and refuel and leaves Quit as the way
// out.
TEST_F(LevelUiTest, SosPriceAndLocksAtTheCashBoundary) {
    auto& station = world().create("Station").add<PatrolFull>();
    station.PatrolSlider = *hud.fuelGauge;
    const struct {
        float fuelUsed;
        int cash;
        const char* price;
        bool locked;
    } cases[] = {
        {0.f, 50, "$50", false}, {0.f, 49, "$50", true}, {10000.f, 150, "$150", false}, {10000.f, 120, "$150", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price + std::string(" with cash ") + std::to_string(c.cash));
        // The flags are preset to the exact opposite of the locked state, so the locked case has
        // to change all four and the affordable one has to leave them alone. This also clears the
        // locks left by the previous case.
        for (auto* b : {hud.buttons.sosBack, hud.buttons.sosRespawn, hud.buttons.sosRefuel}) b->interactable = true;
        hud.buttons.sosQuit->interactable = false;
        hud.fuelGauge->setValue(c.fuelUsed);
        record().Cash = c.cash;
        ui->OpenSOS();
        EXPECT_EQ(ui->RefuelText->text, c.price);
        EXPECT_EQ(ui->CashText->text, std::to_string(c.cash));
        const SosButtons expected =
            c.locked ? SosButtons{false, false, false, true} : SosButtons{true, true, true, false};
        EXPECT_EQ(sosState(*ui), expected);
        // The panel is closed and its animation finished, so the next case opens from a settled
        // state.
        ui->CloseSOS();
        run(kPanel);
    }
}

// The gauge counts fuel used, so a refuel sets it to 0. The first tap leaves 400 - 150 = 250; the
// second lands while the panel closes and must not charge, or the price of 50 for a full tank
// would leave 200. Opening the panel again lifts that guard: 250 - 150 = 100.
TEST_F(LevelUiTest, ADoubleTapOnTheSosRefuelChargesOnce) {
    auto& station = world().create("Station").add<PatrolFull>();
    station.PatrolSlider = *hud.fuelGauge;
    hud.fuelGauge->setValue(10000.f);
    record().Cash = 400;
    ui->OpenSOS();
    run(kPanel);
    hud.buttons.sosRefuel->click();
    hud.buttons.sosRefuel->click();  // while the panel closes
    EXPECT_EQ(record().Cash, 250) << "one refuel of 150";
    EXPECT_FLOAT_EQ(hud.fuelGauge->value(), 0.f);
    run(kPanel);
    hud.fuelGauge->setValue(10000.f);
    ui->OpenSOS();  // the next dry tank pays again
    run(kPanel);
    hud.buttons.sosRefuel->click();
    EXPECT_EQ(record().Cash, 100);
}

// Opening with enough cash writes none of the four flags; unlocking them here would undo the locks
// that a dry tank had set.
TEST_F(LevelUiTest, SosFromTheHudWithEnoughCashLeavesTheButtonsAsTheyWere) {
    record().Cash = 1000;
    // The fuel watcher locks back and respawn before opening on an empty tank.
    ui->SOSBack->interactable = false;
    ui->SOSRespawn->interactable = false;
    hud.buttons.sos->click();
    EXPECT_EQ(sosState(*ui), (SosButtons{false, false, true, true}));
}

// Hiding takes about two seconds and locks the button meanwhile, while showing leaves it usable.
// The heights -185 and -333 are the shown and the hidden position.
TEST_F(LevelUiTest, DashboardToggleHidesWithALockedButtonAndShowsAtOnce) {
    auto& dash = *ui->HideShowBtn;
    auto* face = dash.get<engine::Image>();
    EXPECT_FLOAT_EQ(dash.localPosition().y, -185.f);

    hud.buttons.hideShow->click();
    EXPECT_EQ(face->shown(), ui->ShowImage);  // the face changes at once
    EXPECT_FALSE(hud.buttons.hideShow->interactable);
    run(1.0);
    hud.buttons.hideShow->click();  // locked: no effect
    EXPECT_EQ(face->shown(), ui->ShowImage);
    // This makes 2.1 s since the hiding click, so the move has ended and the button is free again.
    run(1.1);
    EXPECT_FLOAT_EQ(dash.localPosition().y, -333.f);
    EXPECT_TRUE(hud.buttons.hideShow->interactable);

    hud.buttons.hideShow->click();  // show
    EXPECT_EQ(face->shown(), ui->HideImage);
    EXPECT_TRUE(hud.buttons.hideShow->interactable);
    // A hide that interrupts the show must still end at -333, without the unfinished show pulling
    // the dashboard back up.
    run(0.5);
    hud.buttons.hideShow->click();  // while showing: hides again at once
    EXPECT_EQ(face->shown(), ui->ShowImage);
    run(2.1);
    EXPECT_FLOAT_EQ(dash.localPosition().y, -333.f);
}

TEST_F(LevelUiTest, LeverFromHalfWayShowsReverse) {
    auto* lever = hud.gearToggle->get<engine::Scrollbar>();
    auto* handle = hud.gearShift->Handle->get<engine::Image>();
    const struct {
        float value;
        bool reverse;
    } cases[] = {{0.f, false}, {0.49f, false}, {0.5f, true}, {1.f, true}, {0.2f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        lever->setValue(c.value);
        frames(1);
        EXPECT_EQ(handle->sprite, c.reverse ? hud.gearShift->R_Gear : hud.gearShift->D_Gear);
        EXPECT_EQ(hud.gearShift->R->object().activeSelf(), c.reverse);
        EXPECT_EQ(hud.gearShift->D->object().activeSelf(), !c.reverse);
    }
}

// The face shows what a click would do: EngineOff while the engine runs, EngineOn once it has
// stopped.
TEST_F(LevelUiTest, EngineFaceOffersTheOppositeAction) {
    auto* face = ui->Enginebtn->get<engine::Image>();
    vehicle->startEngine();
    frames(1);
    EXPECT_EQ(face->shown(), ui->EngineOff);
    hud.buttons.engine->click();
    frames(1);
    EXPECT_FALSE(vehicle->engineRunning());
    EXPECT_EQ(face->shown(), ui->EngineOn);
}

TEST_F(LevelUiTest, MirrorsToggleTheirViewsAndFrames) {
    auto& camObj = world().create("MirrorCam");
    auto& cam = camObj.add<engine::Camera>();
    // The HUD is rebuilt to pass in the mirror camera. ui has to be read again, or the clicks and
    // the checks would concern two different managers.
    hud = scenes::buildHud(world(), {nullptr, {&cam}});
    ui = hud.ui;
    frames(1);
    // One camera gives two entries, its view and its frame, and both have to switch together.
    ASSERT_EQ(ui->Mirror.size(), 2u);
    hud.buttons.mirrors->click();
    for (auto& m : ui->Mirror) EXPECT_FALSE(m->activeSelf());
    hud.buttons.mirrors->click();
    for (auto& m : ui->Mirror) EXPECT_TRUE(m->activeSelf());
    EXPECT_GT(cam.viewport.y, 0.5f);  // along the top of the screen
    EXPECT_LT(cam.viewport.w, 0.5f);
}

// Pos holds the respawn point and starts at the origin, so a respawn before the first checkpoint
// moves the bus from (40, 0, 90) to (0, 0, 0). The second call comes while the panel is closing
// and still has to move the bus.
TEST_F(LevelUiTest, RespawnMovesTheBusToTheCheckpointAndClosesThePanel) {
    record().Cash = 1000;
    bus->setPosition({40.f, 0.f, 90.f});
    ui->OpenSOS();
    run(kPanel);
    hud.buttons.sosRespawn->click();
    EXPECT_EQ(bus->position(), engine::Vec3(0.f));  // no checkpoint passed yet
    ui->Pos = {12.f, 0.f, 300.f};
    ui->ResetPosition();
    EXPECT_EQ(bus->position(), engine::Vec3(12.f, 0.f, 300.f));
    EXPECT_EQ(timeScale(), 1.f);
    run(kPanel);
    EXPECT_FALSE(ui->SoSPanel->activeSelf());
}

// Hp is 90, so 2345 / 90 = 26, and with 4 passengers the earning is 426. Times 2 is 852, which
// goes to Earning and to Cash (200 + 852 = 1052); the score is 2345 + 2 * 852 = 4049. The average
// becomes (100 + 90) / 2 = 95. The distance text keeps its fraction, the stored total takes whole
// metres.
TEST_F(LevelUiTest, HighwayWinPaysOutAndShowsThePanel) {
    auto& stop = world().create("Stop").add<Backcheck1>();
    stop.TotalPassengers = 4;
    engine::prefs().setInt(keys::AvgHappiness, 100);
    record().Cash = 200;
    ui->Win(10.f, 2345.6f);
    EXPECT_EQ(ui->EarningText->text, "426");
    EXPECT_EQ(ui->HappinessText->text, "2");
    EXPECT_EQ(ui->TotalText->text, "852");
    EXPECT_EQ(ui->DistanceText->text, "2345.6 m");
    EXPECT_EQ(ui->ScoreText->text, "4049");
    EXPECT_EQ(engine::prefs().getInt(keys::AvgHappiness), 95);
    EXPECT_EQ(engine::prefs().getInt(keys::Earning), 852);
    EXPECT_EQ(engine::prefs().getInt(keys::Distance), 2345);
    EXPECT_EQ(record().Cash, 1052);
    EXPECT_EQ(record().TotalScores, 4049);
    EXPECT_FALSE(hud.buttons.nextLevel->object().activeSelf());
    EXPECT_TRUE(ui->WinPanel->activeSelf());
    EXPECT_EQ(timeScale(), 1.f);
    run(kPanel);
    EXPECT_FLOAT_EQ(timeScale(), 0.00001f);
    EXPECT_EQ(ui->Main->localScale(), engine::Vec3(0.f));
    // A later report (a crash behind the open panel) pays nothing more.
    ui->Lose();
    EXPECT_EQ(record().Cash, 1052);
}

// This win adds 852 to cash and earnings, 2345 to the distance and 4049 to the scores, each more
// than the 5 left below the maximum. A plain signed addition would overflow, which is undefined
// behaviour and in practice could turn a rich save negative, so the sums stop at INT32_MAX.
TEST_F(LevelUiTest, WinNearTheLimitsStopsThereInsteadOfOverflowing) {
    world().create("Stop").add<Backcheck1>().TotalPassengers = 4;
    auto& store = engine::prefs();
    store.setInt(keys::AvgHappiness, 100);
    store.setInt(keys::Earning, INT32_MAX - 5);
    store.setInt(keys::Distance, INT32_MAX - 5);
    record().Cash = INT32_MAX - 5;
    record().TotalScores = INT32_MAX - 5;
    ui->Win(10.f, 2345.6f);
    EXPECT_EQ(record().Cash, INT32_MAX);
    EXPECT_EQ(record().TotalScores, INT32_MAX);
    EXPECT_EQ(store.getInt(keys::Earning), INT32_MAX);
    EXPECT_EQ(store.getInt(keys::Distance), INT32_MAX);
}

// Winning level n stores n + 1 as reached, even 5 after the last level, 4; there only the button
// is withheld. The score comes from 1530 / 54 + 150 = 178, times 1.5 is 267, and 1530 + 267 =
// 1797.
TEST_F(LevelUiTest, CityWinOffersANextLevelExceptAfterTheLast) {
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        // A manager that has settled one outcome pays nothing for another, so each level gets its
        // own.
        hud = scenes::buildHud(world(), {});
        ui = hud.ui;
        frames(1);
        director->GameMode = 1;
        director->CityLevels = level;
        ui->Win(45.5f, 1530.25f);
        EXPECT_EQ(ui->ScoreText->text, "1797");
        EXPECT_EQ(engine::prefs().getInt(keys::LevelReached), level + 1);
        EXPECT_EQ(hud.buttons.nextLevel->object().activeSelf(), level != 4);
        // The old canvas and manager go before the next ones are built, with a frame for the
        // destruction to take effect.
        hud.canvas->destroy();
        ui->object().destroy();
        frames(1);
    }
}

// The gauge at 95 leaves Hp = 5: 1000 / 5 = 200, plus 50 for a loss is 250, with multiplier 1.
// Cash becomes 10 + 250 = 260 and the score stays 0. The payment and the texts are done at the
// click, before the panel is seen.
TEST_F(LevelUiTest, LossPaysOnceAndOpensItsPanelASecondLater) {
    auto& stats = world().create("Stats").add<BusStatsHandler>();
    stats.Happiness = *hud.happinessGauge;
    hud.happinessGauge->setValue(95.f);
    stats.distanceTravelled = 1000.f;
    record().Cash = 10;
    ui->OpenSOS();
    run(kPanel);
    hud.buttons.sosQuit->click();
    hud.buttons.sosQuit->click();  // a second tap pays nothing more
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(ui->LoseEarningText->text, "250");
    EXPECT_EQ(ui->LoseHappinessText->text, "1");
    EXPECT_EQ(ui->LoseTotalText->text, "250");
    EXPECT_EQ(ui->LoseDistanceText->text, "1000 m");
    EXPECT_EQ(record().Cash, 260);
    EXPECT_EQ(record().TotalScores, 0);
    EXPECT_EQ(engine::prefs().getInt(keys::Earning), 250);
    // At 0.9 s the lose panel is still closed and the HUD at full size; at 1.1 s the panel is open
    // and the SOS panel gone. The quit has set the scale back to 1, so this second passes at
    // normal speed.
    run(0.9);
    EXPECT_FALSE(ui->LosePanel->activeSelf());
    EXPECT_EQ(ui->Main->localScale(), engine::Vec3(1.f));
    run(0.2);
    EXPECT_TRUE(ui->LosePanel->activeSelf());
    EXPECT_FALSE(ui->SoSPanel->activeSelf());
    run(kPanel);
    EXPECT_FLOAT_EQ(timeScale(), 0.00001f);
    EXPECT_EQ(ui->Main->localScale(), engine::Vec3(0.f));
}

TEST_F(LevelUiTest, EveryExitStartsTheNextSceneAtNormalSpeed) {
    // A pointer to member names the button, so a row works on the HUD rebuilt in its own pass.
    const struct {
        engine::Button* scenes::Hud::Buttons::*button;
        const char* scene;
        int levelAfter;
    } cases[] = {{&scenes::Hud::Buttons::nextLevel, "Loading", 3},
                 {&scenes::Hud::Buttons::winRestart, "GamePlay", 2},
                 {&scenes::Hud::Buttons::pauseMainMenu, "MainMenu", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        hud = scenes::buildHud(world(), {});
        // Set again in each pass, because the next-level exit raises it to 3.
        director->CityLevels = 2;
        // This is the scale an open result panel leaves behind; carried into the next scene, it
        // would start that scene almost frozen.
        world().time().timeScale = 0.00001f;
        (hud.buttons.*c.button)->invokeHandlers();
        frames(1);
        EXPECT_EQ(world().sceneName(), c.scene);
        EXPECT_EQ(timeScale(), 1.f);
        EXPECT_EQ(director->CityLevels, c.levelAfter);
    }
}

// The first pop-up is at full size after 0.7 s and still above its start height at 2.7 s, when the
// second begins. The second takes that raised height as its own start, so the label ends at midway
// and not at home.
TEST_F(LevelUiTest, TwoPopUpsBothAnimateAndTheSecondReturnsToItsOwnHeight) {
    auto& label = hud.help->object();
    const engine::Vec3 home = label.position();
    ui->OpenHelp(*hud.help);
    run(0.7);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.f);
    run(2.0);
    const engine::Vec3 midway = label.position();
    EXPECT_GT(midway.y, home.y);
    ui->OpenHelp(*hud.help);
    run(1.0);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.f);
    run(5.5);  // both chains have ended; the second returns to where it was called
    EXPECT_EQ(label.position(), midway);
    EXPECT_FLOAT_EQ(label.localScale().x, 0.f);
}
