// The options file: round trip, damaged files, a folder that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/input/key_bindings.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("terminus-settings-" + std::to_string(getpid()));
        fs::remove_all(dir);
        file = dir / "terminus" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path dir, file;
};
}  // namespace

TEST_F(SettingsFileTest, SavedOptionsReadBackAndNoTemporaryFileStays) {
    engine::Settings s;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.f;
    s.fullscreen = true;
    s.windowWidth = 1920;
    s.windowHeight = 1080;
    s.shadows = false;
    s.antiAliasing = 0;
    s.mirrorRefresh = 4;
    s.keys[6].second = "J";  // Horn
    std::string why;
    ASSERT_TRUE(engine::saveSettings(file, s, &why)) << why;

    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), s);
    EXPECT_TRUE(log.lines().empty());
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "settings.json");
    }
}

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsQuietly) {
    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), engine::Settings{});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFileTest, DamagedFileGivesOneWarningAndDefaults) {
    engine::Settings keptEffects;
    keptEffects.effectsVolume = 0.5f;
    const struct {
        const char* label;
        const char* text;
        engine::Settings expected;
    } cases[] = {
        {"not JSON", "{\"audio\": {\"music\": 0.", {}},
        {"not an object", "[1, 2, 3]", {}},
        {"empty", "", {}},
        {"wrong member type", R"({"audio": {"music": "loud", "effects": 0.5}})", keptEffects},
        {"volume out of range", R"({"audio": {"music": 7, "effects": 0.5}})", keptEffects},
        {"section of the wrong type", R"({"audio": {"effects": 0.5}, "window": 3})", keptEffects},
        {"two actions on one key", R"({"audio": {"effects": 0.5}, "keys": {"Throttle": "S"}})", keptEffects},
    };
    for (const auto& c : cases) {
        write(c.text);
        engine::log::Capture log;
        EXPECT_EQ(engine::loadSettings(file), c.expected) << c.label;
        ASSERT_EQ(log.lines().size(), 1u) << c.label;
        EXPECT_EQ(log.lines()[0].rfind("warning: ", 0), 0u) << c.label;
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << c.label;
    }
}

TEST_F(SettingsFileTest, UnreadableFileGivesOneWarningAndDefaults) {
    fs::create_directories(file);  // a folder where the file should be
    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), engine::Settings{});
    EXPECT_EQ(log.count("warning: cannot read the options"), 1);
}

TEST_F(SettingsFileTest, UnwritablePlaceFailsWithAReasonAndKeepsNothingHalfWritten) {
    // The folder cannot be made: a file is in its way.
    fs::create_directories(dir);
    std::ofstream(dir / "terminus") << "in the way";
    std::string why;
    EXPECT_FALSE(engine::saveSettings(file, engine::Settings{}, &why));
    EXPECT_FALSE(why.empty());

    // The file cannot be replaced: a folder holds its name.
    fs::remove(dir / "terminus");
    fs::create_directories(file / "inside");
    why.clear();
    EXPECT_FALSE(engine::saveSettings(file, engine::Settings{}, &why));
    EXPECT_NE(why.find(file.string()), std::string::npos) << why;
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) entries += entry.path() != file;
    EXPECT_EQ(entries, 0) << "a temporary file was left behind";
}

TEST(SettingsKeys, StoredKeysGoIntoTheKeyTableUnlessAnotherActionHasThem) {
    engine::Settings s;
    ASSERT_EQ(s.keys[6].first, "Horn");
    s.keys[6].second = "J";
    EXPECT_TRUE(engine::applyKeys(s));
    EXPECT_EQ(engine::keyBindings().keys(engine::Action::Horn)[0], engine::keyFromName("J"));

    s.keys[6].second = "Up";  // throttles too
    EXPECT_FALSE(engine::applyKeys(s));
    EXPECT_EQ(engine::keyBindings().keys(engine::Action::Horn)[0], engine::keyFromName("J"));
    EXPECT_EQ(engine::keyBindings().actionFor(engine::keyFromName("Up")), engine::Action::Throttle);

    // Brake moved to X, then throttle to the freed S: both land, whatever the order.
    engine::keyBindings() = engine::KeyBindings::defaults();
    engine::Settings moved;
    moved.keys[0].second = "S";
    moved.keys[1].second = "X";
    EXPECT_TRUE(engine::applyKeys(moved));
    EXPECT_EQ(engine::keyBindings().keys(engine::Action::Throttle)[0], engine::keyFromName("S"));
    EXPECT_EQ(engine::keyBindings().keys(engine::Action::Brake)[0], engine::keyFromName("X"));
    engine::keyBindings() = engine::KeyBindings::defaults();
}

TEST(SettingsGraphics, TheOptionsChoicesReachTheRenderersQuality) {
    using engine::GraphicsChoice;
    const engine::GraphicsQuality high = engine::presetQuality(engine::QualityPreset::High);
    const engine::GraphicsQuality low = engine::presetQuality(engine::QualityPreset::Low);
    const struct {
        const char* label;
        GraphicsChoice choice;
        bool shadows;
        int antiAliasing, mirrorRefresh;
        float renderScale;
        engine::GraphicsQuality expected;  // what the options set of it
    } cases[] = {
        // The rows count only for Custom.
        {"auto asks for the full look", GraphicsChoice::Auto, false, 0, 4, 0.5f, high},
        {"high", GraphicsChoice::High, false, 0, 4, 0.5f, high},
        {"low", GraphicsChoice::Low, true, 4, 1, 1.f, low},
        {"custom, everything on", GraphicsChoice::Custom, true, 1, 1, 1.f, high},
        {"custom, slow machine", GraphicsChoice::Custom, false, 0, 4, 0.7f,
         [] {
             engine::GraphicsQuality q;
             q.shadows = q.fxaa = false;
             q.mirrorRefresh = 4;
             q.renderScale = 0.7f;
             return q;
         }()},
        {"custom, multisampled", GraphicsChoice::Custom, true, 4, 2, 1.f,
         [] {
             engine::GraphicsQuality q;
             q.fxaa = false;
             q.msaaSamples = 4;
             q.mirrorRefresh = 2;
             return q;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Settings s;
        s.graphics = c.choice;
        s.shadows = c.shadows;
        s.antiAliasing = c.antiAliasing;
        s.mirrorRefresh = c.mirrorRefresh;
        s.renderScale = c.renderScale;
        engine::GraphicsQuality base;
        base.textures = false;  // what the options do not choose is kept
        engine::GraphicsQuality expected = c.expected;
        expected.textures = false;
        EXPECT_EQ(engine::graphicsQuality(s, base), expected);
    }
}

TEST_F(SettingsFileTest, GraphicsChoiceIsKeptAndOlderFilesReadAsTheyWereMeant) {
    engine::Settings medium;
    medium.graphics = engine::GraphicsChoice::Medium;
    ASSERT_TRUE(engine::saveSettings(file, medium));
    EXPECT_EQ(engine::loadSettings(file).graphics, engine::GraphicsChoice::Medium);

    engine::Settings lowered;
    lowered.graphics = engine::GraphicsChoice::Custom;
    lowered.shadows = false;
    const struct {
        const char* label;
        const char* text;
        engine::Settings expected;
    } older[] = {
        // Written before the graphics row existed.
        {"rows as they came", R"({"graphics": {"shadows": true, "antiAliasing": 1, "mirrorRefresh": 1}})", {}},
        {"a row the player changed", R"({"graphics": {"shadows": false, "antiAliasing": 1, "mirrorRefresh": 1}})",
         lowered},
    };
    for (const auto& c : older) {
        write(c.text);
        engine::log::Capture log;
        EXPECT_EQ(engine::loadSettings(file), c.expected) << c.label;
        EXPECT_TRUE(log.lines().empty()) << c.label;
    }

    for (const char* damaged : {R"({"graphics": {"quality": "ultra"}})", R"({"graphics": {"renderScale": 0.1}})"}) {
        write(damaged);
        engine::log::Capture log;
        EXPECT_EQ(engine::loadSettings(file), engine::Settings{}) << damaged;
        EXPECT_EQ(log.count("warning: some options"), 1) << damaged;
    }
}

TEST(SettingsGraphics, ChangingARowStartsCustomFromWhatWasShown) {
    engine::Settings s;
    engine::GraphicsQuality shown = engine::presetQuality(engine::QualityPreset::Low);
    shown.renderScale = 0.72f;  // not one the options offer
    engine::setCustomGraphics(s, shown);
    EXPECT_EQ(s.graphics, engine::GraphicsChoice::Custom);
    EXPECT_EQ(engine::graphicsQuality(s), engine::presetQuality(engine::QualityPreset::Low)) << "0.72 becomes 0.7";

    // Multisampling chosen for the next start stays chosen.
    s.antiAliasing = 4;
    engine::setCustomGraphics(s, engine::presetQuality(engine::QualityPreset::High));
    EXPECT_EQ(s.antiAliasing, 4);
}
