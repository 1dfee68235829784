/*
 * Checks how the director raises level progress, answers focus changes and stays the only one,
 * then walks the real scenes from the splash to a level. The first tests build a director by hand
 * in a bare world, while the scene tests register everything through launch() and reach the
 * director through its static instance. The shared record and the preference store live outside
 * any world, so they are set up before the step that reads them. Scene changes are checked after
 * run() or frame() has moved the world on.
 */
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"
#include "game/sound/sound_focus.h"
#include "game/sound/sound_manager.h"
#include "game/core/game_core_fixture.h"
#include "scenes/scene_registry.h"

namespace {
// Adds a director and points it at the shared record, so a test that changes the record through
// Gdata changes what the rest of the game core reads.
game::GameManager& makeDirector(engine::World& w) {
    auto& director = w.create("GameManager").add<game::GameManager>();
    director.Gdata = &game::sharedGameData();
    return director;
}
}  // namespace

TEST_F(GameCoreTest, WinLevelRaisesProgressOnlyWhenItGoesUp) {
    // In the rows that rise, both numbers become the won level plus one: winning 2 gives 3, and
    // winning 4 with the key at 3 and the record at 1 gives 5 for both. The fifth row wins level 5
    // and still keeps 1 and 3, so a win above both numbers does not raise them when the record is
    // ahead of the key.
    const struct {
        const char* label;
        int reached, completed, won;
        int wantReached, wantCompleted;
        bool saves;
    } cases[] = {
        {"winning the open level", 2, 2, 2, 3, 3, true},
        {"first city win", 0, 0, 0, 1, 1, true},
        {"replaying an earlier level", 4, 4, 0, 4, 4, false},
        {"replaying the last level won", 4, 4, 3, 4, 4, false},
        {"record ahead of the key", 1, 3, 5, 1, 3, false},
        {"key ahead of the record", 3, 1, 4, 5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row gets a new world, but the store and the record outlive it, so the key, the
        // stored text and the completed level are all written again before the win.
        engine::World w;
        auto& keeper = w.create("PersistentDataManager").add<game::PersistentDataManager>();
        auto& director = makeDirector(w);
        engine::prefs().setInt(game::keys::LevelReached, c.reached);
        engine::prefs().setString(game::keys::GameData, "");
        director.Gdata->LevelCompleted = c.completed;
        (void)keeper;

        director.WinLevel(c.won);
        EXPECT_EQ(engine::prefs().getInt(game::keys::LevelReached), c.wantReached);
        EXPECT_EQ(director.Gdata->LevelCompleted, c.wantCompleted);
        const auto saved = game::parseGameData(engine::prefs().getString(game::keys::GameData));
        // A row that raises nothing must also leave the stored record alone, so a replay causes no
        // save.
        EXPECT_EQ(saved.record.has_value(), c.saves);
        if (saved.record) {
            EXPECT_EQ(saved.record->LevelCompleted, c.wantCompleted);
        }
    }
}

TEST_F(GameCoreTest, FocusSetsTimeScaleAndSoundWhateverCameBefore) {
    // Each row begins from a scale and a sound state forced by hand. The wanted values depend on
    // the focus alone: a pause at 0.000001 comes back as 1, not as the scale that was there
    // before.
    const struct {
        const char* label;
        float scaleBefore;
        bool soundBefore;
        bool focus;
        float wantScale;
        bool wantSound;
    } cases[] = {
        {"lost while driving", 1.f, true, false, 0.0001f, false},
        {"gained while the pause panel holds the level", 0.000001f, false, true, 1.f, true},
        {"gained with the SOS panel open", 0.0000001f, true, true, 1.f, true},
        {"gained after sound was switched off in the menu", 1.f, false, true, 1.f, true},
    };
    makeDirector(world()).object().add<game::SoundFocus>();  // as the run-wide objects are wired
    world().frame(1.f / 60.f);
    game::SoundManager* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        world().time().timeScale = c.scaleBefore;
        sound->EnableSounds(c.soundBefore);
        world().setFocus(c.focus);
        EXPECT_FLOAT_EQ(world().time().timeScale, c.wantScale);
        EXPECT_EQ(sound->EnableSounds(), c.wantSound);
        // Both audio sources are checked beside the flag, since a flag that changed without them
        // would leave the sound as it was.
        EXPECT_EQ(sound->_BGAudioSource->enabled(), c.wantSound);
        EXPECT_EQ(sound->_FGAudioSource->enabled(), c.wantSound);
    }
}

TEST_F(GameCoreTest, SecondDirectorDestroysItselfAndTheFirstKeepsItsChoices) {
    auto& first = makeDirector(world());
    // Three different values, so a director that was replaced, reset or mixed up its choices would
    // show in the checks below.
    first.GameMode = 1;
    first.CityLevels = 4;
    first.BusSelected = 2;
    // The next scene brings a director of its own, so after the switch two of them meet and the
    // newcomer has to give way.
    world().registerScene("Next", [](engine::World& w) { makeDirector(w); });
    world().loadScene("Next");
    world().frame(1.f / 60.f);
    ASSERT_TRUE(game::GameManager::instance == &first);
    EXPECT_EQ(world().findComponents<game::GameManager>().size(), 1u);
    EXPECT_EQ(first.GameMode, 1);
    EXPECT_EQ(first.CityLevels, 4);
    EXPECT_EQ(first.BusSelected, 2);
}

// The whole flow with the real scenes.
class SceneFlowTest : public GameCoreTest {
protected:
    // Scenes are registered before the start, which opens one of them by name. A failed ASSERT
    // leaves only this helper, so the calling test would still run on.
    void launch(const scenes::LaunchOptions& options = {}) {
        scenes::registerAll(world(), options);
        ASSERT_TRUE(scenes::start(world(), options));
    }
    // Looks the bar up anew at each call and gives null when the canvas, the child or the image is
    // missing, so no pointer is kept across a scene change.
    engine::Image* loadingBar() {
        engine::Object* fill = world().find("SplashCanvas");
        fill = fill ? fill->findChild("LoadingBar/Fill") : nullptr;
        return fill ? fill->get<engine::Image>() : nullptr;
    }
};

TEST_F(SceneFlowTest, SplashShowsTitleFillsItsBarAndOpensTheMainMenuAfterTenSeconds) {
    launch();
    ASSERT_TRUE(game::GameManager::instance);
    ASSERT_TRUE(game::PersistentDataManager::instance);
    EXPECT_EQ(game::GameManager::instance->Gdata, &game::sharedGameData());
    EXPECT_EQ(game::PersistentDataManager::instance->gameData, &game::sharedGameData());
    engine::Object* title = world().find("SplashCanvas")->findChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get<engine::Text>()->text, "TERMINUS");

    run(5.0);
    ASSERT_NE(loadingBar(), nullptr);
    EXPECT_GT(loadingBar()->fillAmount, 0.2f);
    EXPECT_LT(loadingBar()->fillAmount, 1.f);
    EXPECT_NE(world().sceneName(), "MainMenu");
    // Brings the total to 10.1 s, just past the ten the splash lasts.
    run(5.1);
    EXPECT_EQ(world().sceneName(), "MainMenu");
    EXPECT_TRUE(game::GameManager::instance);
    EXPECT_TRUE(game::PersistentDataManager::instance);
}

// Without focus the time scale is 0.0001, so 3 s add only 0.0003 s of scaled time.
TEST_F(SceneFlowTest, LosingFocusDuringTheSplashDelaysTheMainMenuByAsLong) {
    launch();
    run(4.0);
    world().setFocus(false);
    run(3.0);
    world().setFocus(true);
    run(5.9);  // 12.9 s since the start, 9.9 s of them in focus
    EXPECT_NE(world().sceneName(), "MainMenu");
    // Takes the time in focus from 9.9 to 10.2 s, over the ten-second mark.
    run(0.3);
    EXPECT_EQ(world().sceneName(), "MainMenu");
}

TEST_F(SceneFlowTest, ButtonsWalkTheCityFlowToTheLevelThroughTheLoadingScreen) {
    launch();
    run(10.2);
    ASSERT_EQ(world().sceneName(), "MainMenu");
    // Clicks the button directly, without a pointer, and runs one frame so that a scene change it
    // asked for can happen before the next check. The lookup is repeated for each press because
    // the scene may have changed.
    auto press = [&](const char* name) {
        engine::Object* o = world().find(name);
        ASSERT_NE(o, nullptr) << name;
        o->get<engine::Button>()->click();
        world().frame(1.f / 60.f);
    };
    press("PlayButton");  // the mode choice
    run(1.3);
    press("CityButton");
    EXPECT_EQ(world().sceneName(), "LevelSelection");
    EXPECT_EQ(game::GameManager::instance->GameMode, 1);
    press("Level1");
    EXPECT_EQ(world().sceneName(), "BusSelection");
    press("PlayButton");
    EXPECT_EQ(world().sceneName(), "Loading");
    // The level is still closed at 1.5 s and open at 2.5 s, so the switch must fall between the
    // two.
    run(1.5);
    EXPECT_EQ(world().sceneName(), "Loading");
    run(1.0);
    EXPECT_EQ(world().sceneName(), "GamePlay");
}

TEST_F(SceneFlowTest, StartOptionOpensTheSceneWithTheChoicesSetAndTheRunWideObjects) {
    // The stored text has to be in place before launch(), because the restored cash is checked
    // before the first frame.
    engine::prefs().setString(game::keys::GameData, R"({"Cash":640})");
    scenes::LaunchOptions options;
    options.startScene = "BusSelection";
    options.mode = 1;
    options.level = 3;
    options.bus = 2;
    launch(options);
    EXPECT_EQ(game::sharedGameData().Cash, 640);  // restored before the scene was built
    world().frame(1.f / 60.f);
    EXPECT_EQ(world().sceneName(), "BusSelection");
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_EQ(game::GameManager::instance->GameMode, 1);
    EXPECT_EQ(game::GameManager::instance->CityLevels, 3);
    EXPECT_EQ(game::GameManager::instance->BusSelected, 0);  // the showroom always opens on bus 0
    EXPECT_EQ(game::sharedGameData().Cash, 640);
    // Longer than the ten seconds after which the splash would have opened the main menu.
    run(12.0);  // no splash timers: nothing moves on by itself
    EXPECT_EQ(world().sceneName(), "BusSelection");
}

TEST_F(SceneFlowTest, ALevelStartedDirectlyShowsTheLoadingPictureWhileItIsBuilt) {
    scenes::LaunchOptions options;
    options.startScene = "GamePlay";
    options.mode = 1;
    int frames = 0;
    // Both flags start at the opposite of what is expected, so a callback that never ran could not
    // pass.
    bool loadingShown = false, levelBuilt = true;
    // Looks at the world at the moment the picture is drawn; after launch() it would be too late
    // to tell which came first.
    options.showFrame = [&] {
        ++frames;
        loadingShown = world().find("LoadingCanvas") != nullptr;
        levelBuilt = world().sceneName() == "GamePlay";
    };
    launch(options);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(loadingShown);
    EXPECT_FALSE(levelBuilt);  // drawn before the level, not after
    world().frame(1.f / 60.f);
    EXPECT_EQ(world().sceneName(), "GamePlay");
    // The picture goes with the switch, and no loading handler is left to move on by itself.
    EXPECT_EQ(world().find("LoadingCanvas"), nullptr);
    EXPECT_EQ(world().find("LoadingHandler"), nullptr);
}

TEST_F(SceneFlowTest, OtherStartScenesDrawNothingBeforeTheyAreBuilt) {
    scenes::LaunchOptions options;
    options.startScene = "MainMenu";
    int frames = 0;
    options.showFrame = [&] { ++frames; };
    launch(options);
    // The same callback is called once for a start in GamePlay and not at all here.
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(world().find("LoadingCanvas"), nullptr);
}
