/*
 * Checks the one sound player that game code reaches through SoundManager::Instance(): how it
 * comes to exist, how its switches gate playback, and what the generated clips hold. Music and
 * effects go to separate sources, and the tests read the outcome from the sources' enabled flags,
 * the music's clip and the effects' history. The player outlives a single request, so a test that
 * wants another creation or search calls ResetForNewRun first. A stored switch must be in the
 * prefs before the request that creates the player.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_audio.h"
#include "engine/store/pref_store.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"
#include "game/core/game_core_fixture.h"

using game::SoundManager;

namespace {
engine::ClipRef clip(const char* name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->path = name;
    return c;
}
}  // namespace

class SoundTest : public GameCoreTest {
protected:
    // Creates the player on the first call of a test, so whatever must precede creation has to be
    // done before it.
    SoundManager& player() {
        SoundManager* s = SoundManager::Instance();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    engine::ClipRef menu = clip("menu"), level = clip("level"), click = clip("click");
};

TEST_F(SoundTest, FirstRequestCreatesOnePlayerThatSurvivesScenesAndLogsOnce) {
    // Capturing starts before the first request, because the creation message is logged there; the
    // second request below must not add to the count.
    engine::log::Capture log;
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) SoundManager");
    EXPECT_TRUE(first->object().keptAcrossScenes());
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(log.count("[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) SoundManager'"),
              1);
    EXPECT_TRUE(first->EnableSounds());  // key missing: on
}

TEST_F(SoundTest, StoredSwitchIsReadAtCreation) {
    // Only the word false turns sound off, whatever its case or surrounding spaces; "off" and an
    // empty string count as on.
    const struct {
        const char* stored;
        bool want;
    } cases[] = {{"False", false}, {" false ", false}, {"TRUE", true}, {"off", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without the reset the player of the previous case would answer with the value it read
        // then.
        SoundManager::ResetForNewRun();
        engine::World w;
        engine::prefs().setString("sounds_settings_key", c.stored);
        EXPECT_EQ(player().EnableSounds(), c.want);
    }
}

TEST_F(SoundTest, MusicOffSilencesClicksAndStopsTheMusic) {
    SoundManager& s = player();
    s.PlayBackgroundMusic(menu);
    ASSERT_TRUE(s._BGAudioSource->isPlaying());
    s.MusicEnabled(false);
    s.PlayEffect(click);
    EXPECT_FALSE(s._BGAudioSource->enabled());
    EXPECT_TRUE(s._FGAudioSource->enabled());
    // The effects source is still enabled here, so the empty history shows that PlayEffect itself
    // checks the music switch.
    EXPECT_TRUE(s._FGAudioSource->history().empty());
    s.MusicEnabled(true);
    s.PlayEffect(click);
    // One entry, not two: the click refused earlier is dropped, not kept for later.
    EXPECT_EQ(s._FGAudioSource->history().size(), 1u);
}

TEST_F(SoundTest, EffectsOffKeepsTheMenuMusicPlayingPastTheLevelStart) {
    SoundManager& s = player();
    s.PlayBackgroundMusic(menu);
    s.EffectsEnabled(false);
    s.PlayEffect(click);
    // The level start: stop the menu music, start the level's.
    s.StopBackgroundMusic(menu);
    s.PlayBackgroundMusic(level);
    EXPECT_TRUE(s._FGAudioSource->history().empty());
    EXPECT_TRUE(s._BGAudioSource->enabled());
    EXPECT_TRUE(s._BGAudioSource->isPlaying());
    // With effects off, both the stop and the new start are ignored, so the menu clip stays in the
    // source.
    EXPECT_EQ(s._BGAudioSource->clip, menu);
}

TEST_F(SoundTest, FocusLossAndGainTurnAllSoundOffAndBackOn) {
    SoundManager& s = player();
    s.PlayBackgroundMusic(menu);
    s.MusicEnabled(false);
    s.Pause();
    EXPECT_FALSE(s.EnableSounds());
    EXPECT_FALSE(s._FGAudioSource->enabled());
    EXPECT_FALSE(s._BGAudioSource->enabled());
    s.Resume();
    EXPECT_TRUE(s.EnableSounds());
    EXPECT_TRUE(s._FGAudioSource->enabled());
    // Music was switched off before the pause, yet it comes back on: Resume does not restore the
    // earlier music switch.
    EXPECT_TRUE(s._BGAudioSource->enabled());
}

TEST_F(SoundTest, TwoClicksOverlapAndMissingClipsDoNothing) {
    SoundManager& s = player();
    s.PlayEffect(click);
    s.PlayEffect(click);
    s.PlayEffect(nullptr);
    s.PlayBackgroundMusic(nullptr);
    EXPECT_EQ(s._FGAudioSource->history(), (std::vector<std::string>{"click", "click"}));
    EXPECT_FALSE(s._BGAudioSource->isPlaying());
}

TEST_F(SoundTest, RequestAfterDestructionAnswersNoneWithItsWarning) {
    player().object().destroy();
    // A frame has to pass for the destruction to take effect before the next request.
    world().frame(1.f / 60.f);
    engine::log::Capture log;
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.contains("warning: [Singleton] Instance 'SoundManager' already destroyed on application quit. "
                             "Won't create again - returning null."));
    EXPECT_TRUE(world().findComponents<SoundManager>().empty());
}

TEST_F(SoundTest, PlayerPlacedInTheSceneIsFoundAndTwoAreAnError) {
    world().create("Sound").add<SoundManager>();
    engine::log::Capture log;
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.contains("info: [Singleton] Using instance already created: Sound"));
    // Makes the next request search the world again, where it now meets both Sound and Sound2.
    SoundManager::ResetForNewRun();
    world().create("Sound2").add<SoundManager>();
    SoundManager::Instance();
    EXPECT_TRUE(log.contains("error: [Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

TEST_F(SoundTest, GeneratedClipsAreRealSoundsOfTheirLengths) {
    // Both backends: the silent one of a headless run reads the effects'
    // lengths itself; the mixer (here on SDL's device-less driver) the music's too.
    for (const bool mixer : {false, true}) {
        SCOPED_TRACE(mixer ? "mixer" : "silent");
        if (mixer) {
            // SDL reads the variable when its audio starts, so it is set before the mixer is made.
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            engine::installAudio(engine::makeMixerAudio());
            ASSERT_FALSE(engine::audio().silent());
        }
        auto& clips = world().create("Clips").add<game::AudioClipsSource>();
        clips.LoadGameClips();
        for (const auto& c : {clips.GenericButtonClip, clips.Horn, clips.LevelFailedClip, clips.LevelSuccessClip}) {
            EXPECT_FALSE(c->path.empty()) << c->name;
            EXPECT_GT(c->lengthSeconds, 0.05f) << c->name;
            EXPECT_LT(c->lengthSeconds, 3.f) << c->name;
        }
        for (const auto& c : {clips.MainMenuClip, clips.GamePlayClip}) {
            EXPECT_TRUE(c->path.ends_with(".ogg")) << c->path;
            if (mixer) {
                // Lengths of music are checked for the mixer alone, since the silent backend does
                // not read them.
                EXPECT_GE(c->lengthSeconds, 20.f) << c->name;
                EXPECT_LT(c->lengthSeconds, 40.f) << c->name;
            }
        }
        EXPECT_NE(clips.MainMenuClip->path, clips.GamePlayClip->path);
        // The music loops without a length: silent runs keep it playing.
        const int music = engine::audio().play(*clips.MainMenuClip, true, 1.f, true);
        run(0.5);
        EXPECT_TRUE(engine::audio().isPlaying(music));
        engine::audio().stop(music);
        clips.object().destroy();
        frames(1);
    }
    // The installed backend and the environment belong to the whole process, so both are put back
    // for the tests that follow.
    engine::installAudio(engine::makeSilentAudio());
    unsetenv("SDL_AUDIODRIVER");
}
