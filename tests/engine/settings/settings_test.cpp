// The options file: round trip, damaged files, a folder that cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/key_bindings.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a folder of its own, named after the process id so that test processes running
// side by side do not share one. SetUp only works out the paths and does not create the parent of
// file: tests that save first rely on saveSettings making it, and tests that need a file in place
// call write().
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("terminus-settings-" + std::to_string(getpid()));
        // A run that was killed before TearDown can leave a folder behind, and process ids are
        // used again, so the tests start from nothing.
        fs::remove_all(dir);
        file = dir / "terminus" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the caller loads it. Each call replaces what the file held, which lets the table
    // tests below call it in a loop.
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The file lies one level below dir, so a test can put an obstacle at dir / "terminus" or
    // search the file's own folder for leftovers.
    fs::path dir, file;
};
}  // namespace

// Several values are chosen to differ from the defaults, such as antiAliasing 0 and mirrorRefresh
// 4 where the default is 1, so a field that is not stored shows up as a difference. The zeros also
// catch a reader that takes zero for a missing value.
TEST_F(SettingsFileTest, SavedOptionsReadBackAndNoTemporaryFileStays) {
    engine::Settings s;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.f;
    s.fullscreen = true;
    s.vsync = false;
    s.windowWidth = 1920;
    s.windowHeight = 1080;
    s.shadows = false;
    s.antiAliasing = 0;
    s.mirrorRefresh = 4;
    // The binds are asserted because a refused one would leave the default in place, and the round
    // trip would pass without having tested a changed key.
    ASSERT_EQ(s.keys.bind(engine::Action::Horn, 0, engine::keyFromName("J")), engine::KeyBindings::Result::Bound);
    ASSERT_EQ(s.keys.bindPad(engine::Action::Throttle, engine::padButtonFromName("rightshoulder")),
              engine::KeyBindings::Result::Bound);
    std::string why;
    ASSERT_TRUE(engine::saveSettings(file, s, &why)) << why;

    // The capture starts after the save, so it holds only what loading says.
    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), s);
    EXPECT_TRUE(log.lines().empty());
    // A writer that goes through a temporary file must have renamed or removed it by now; any
    // other name in the folder fails here.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "settings.json");
    }
}

// SetUp leaves no file, as on a first start. That is not damage, so unlike the cases in the next
// test it gives no warning.
TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsQuietly) {
    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), engine::Settings{});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFileTest, DamagedFileGivesOneWarningAndDefaults) {
    // Expected wherever only a part of the file is bad: the valid effects volume of 0.5 survives,
    // and the bad part alone falls back to its default.
    engine::Settings keptEffects;
    keptEffects.effectsVolume = 0.5f;
    // The first three texts never yield a JSON object, so nothing can be kept and plain defaults
    // are expected. The other four parse, and their good member has to come through.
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
        // This one is an assertion because the next lines index the first log line. It also holds
        // the loader to a single warning for each file.
        ASSERT_EQ(log.lines().size(), 1u) << c.label;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(log.lines()[0].rfind("warning: ", 0), 0u) << c.label;
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << c.label;
    }
}

TEST_F(SettingsFileTest, UnreadableFileGivesOneWarningAndDefaults) {
    // A folder fails to read for every user, root included, while permission bits would not stop
    // root.
    fs::create_directories(file);  // a folder where the file should be
    engine::log::Capture log;
    EXPECT_EQ(engine::loadSettings(file), engine::Settings{});
    EXPECT_EQ(log.count("warning: cannot read the options"), 1);
}

TEST_F(SettingsFileTest, UnwritablePlaceFailsWithAReasonAndKeepsNothingHalfWritten) {
    // The folder cannot be made: a file is in its way.
    fs::create_directories(dir);
    // With a plain file at the place of the parent folder, creating that folder has to fail.
    std::ofstream(dir / "terminus") << "in the way";
    std::string why;
    EXPECT_FALSE(engine::saveSettings(file, engine::Settings{}, &why));
    EXPECT_FALSE(why.empty());

    // The file cannot be replaced: a folder holds its name.
    fs::remove(dir / "terminus");
    // The inner folder keeps the obstacle from being empty, so neither renaming a file onto it nor
    // a simple remove can clear the name.
    fs::create_directories(file / "inside");
    // Without this the text of the first failure would remain, and a second failure that gave no
    // reason could go unnoticed.
    why.clear();
    EXPECT_FALSE(engine::saveSettings(file, engine::Settings{}, &why));
    EXPECT_NE(why.find(file.string()), std::string::npos) << why;
    int entries = 0;
    // The comparison adds 1 for each entry that is not the obstacle itself, so the sum is the
    // number of leftovers.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) entries += entry.path() != file;
    EXPECT_EQ(entries, 0) << "a temporary file was left behind";
}

// A stored key goes into the first slot of its action. It is refused when another action still
// holds it after all the stored keys are considered: Up also drives Throttle, so Horn stays on H
// with one warning.
TEST_F(SettingsFileTest, StoredKeysGoIntoTheBindingsUnlessAnotherActionHasThem) {
    using engine::Action;
    using engine::keyFromName;
    const struct {
        const char* label;
        const char* text;
        // The key expected in slot 0 of each action listed; other actions are not looked at.
        std::vector<std::pair<Action, const char*>> mainKeys;
        int warnings;
    } cases[] = {
        {"a free key", R"({"keys": {"Horn": "J"}})", {{Action::Horn, "J"}, {Action::Throttle, "W"}}, 0},
        {"a key that throttles too", R"({"keys": {"Horn": "Up"}})", {{Action::Horn, "H"}, {Action::Throttle, "W"}}, 1},
        // Brake moved to X, then throttle to the freed S: both land, whatever the order.
        {"keys moved along", R"({"keys": {"Throttle": "S", "Brake": "X"}})",
         {{Action::Throttle, "S"}, {Action::Brake, "X"}}, 0},
    };
    for (const auto& c : cases) {
        write(c.text);
        engine::log::Capture log;
        const engine::Settings s = engine::loadSettings(file);
        for (const auto& [action, key] : c.mainKeys) {
            EXPECT_EQ(s.keys.keys(action)[0], keyFromName(key)) << c.label << ": " << engine::actionInfo(action).name;
        }
        EXPECT_EQ(log.count("warning: some driving keys in the options do something else already"), c.warnings)
            << c.label;

        // What was read is written back in the same form.
        ASSERT_TRUE(engine::saveSettings(file, s));
        // Whole settings are compared, also after a refused key, so the state the loader fell back
        // to must itself save and load without change.
        EXPECT_EQ(engine::loadSettings(file), s) << c.label;
    }
}

// Buttons have to be judged together, not one by one against the defaults: in the swap GearToggle
// asks for x, which EngineToggle holds until it moves to y. When only Horn asks for x,
// EngineToggle keeps it and Horn goes back to its default.
TEST_F(SettingsFileTest, StoredPadButtonsGoIntoTheBindingsAndOlderFilesKeepTheDefaults) {
    using engine::Action;
    // Taken from the action table, so the test still holds if the default horn button is changed
    // there.
    const std::string defaultHorn = engine::padButtonName(engine::actionInfo(Action::Horn).padButton);
    const struct {
        const char* label;
        const char* text;
        std::vector<std::pair<Action, std::string>> buttons;  // "" is none
        // True where a button is refused, which must give one warning; the action then has its
        // default button again.
        bool damaged;
    } cases[] = {
        {"a file from before the pad", R"({"keys": {"Horn": "J"}})", {{Action::Horn, defaultHorn}, {Action::Throttle, ""}}, false},
        {"a free button", R"({"pad": {"Horn": "rightshoulder", "Throttle": "leftstick"}})",
         {{Action::Horn, "rightshoulder"}, {Action::Throttle, "leftstick"}}, false},
        {"two buttons swapped", R"({"pad": {"EngineToggle": "y", "GearToggle": "x"}})",
         {{Action::EngineToggle, "y"}, {Action::GearToggle, "x"}}, false},
        {"a button taken off", R"({"pad": {"Horn": ""}})", {{Action::Horn, ""}}, false},
        {"two actions on one button", R"({"pad": {"Horn": "x"}})", {{Action::Horn, defaultHorn}, {Action::EngineToggle, "x"}}, true},
        {"a menu button", R"({"pad": {"Horn": "a"}})", {{Action::Horn, defaultHorn}}, true},
    };
    for (const auto& c : cases) {
        write(c.text);
        engine::log::Capture log;
        const engine::Settings s = engine::loadSettings(file);
        for (const auto& [action, button] : c.buttons) {
            EXPECT_EQ(engine::padButtonName(s.keys.padButton(action)), button) << c.label << ": " << engine::actionInfo(action).name;
        }
        EXPECT_EQ(log.count("warning: some options in"), c.damaged ? 1 : 0) << c.label;
        ASSERT_TRUE(engine::saveSettings(file, s));
        EXPECT_EQ(engine::loadSettings(file), s) << c.label;
    }
}

// Looks up each key and button of the table in the reverse direction. If two rows of the same kind
// shared a key, the lookup could return only one of them and the other row would fail.
TEST(ActionTable, EveryDefaultKeyAndButtonLeadsBackToItsAction) {
    const engine::KeyBindings defaults = engine::KeyBindings::defaults();
    // Remappable actions are looked up in the default bindings and the others in the menu lookup,
    // so a driving action and a menu action may share a key without failing here.
    for (const engine::ActionInfo& a : engine::actionTable()) {
        SCOPED_TRACE(std::string(a.name));
        for (engine::Key k : a.keys) {
            // An unused key slot, which leads to no action.
            if (k == engine::kNoKey) continue;
            // One key never does two driving actions, nor two menu actions.
            EXPECT_EQ(a.remappable ? defaults.actionFor(k) : engine::menuAction(k), a.action) << engine::keyName(k);
        }
        // Stricter than for keys: both lookups must agree for every action that has a button,
        // remappable or not, so no two actions of the table may share one.
        if (a.padButton != engine::kNoPadButton) {
            EXPECT_EQ(engine::padAction(a.padButton), a.action);
            EXPECT_EQ(defaults.actionForPad(a.padButton), a.action);
        }
        if (a.remappable) {
            EXPECT_EQ(defaults.keys(a.action), a.keys);
            // This also requires names to be unique among the remappable actions, as a shared name
            // could lead back to only one of them.
            EXPECT_EQ(engine::actionNamed(a.name), a.action);
        }
    }
}

// For Auto, High and Low the rows are set against the preset, such as shadows on and scale 1 for
// Low, so a row that leaks into a preset changes the result.
TEST(SettingsGraphics, TheOptionsChoicesReachTheRenderersQuality) {
    using engine::GraphicsChoice;
    const engine::GraphicsQuality high = engine::presetQuality(engine::QualityPreset::High);
    const engine::GraphicsQuality low = engine::presetQuality(engine::QualityPreset::Low);
    const struct {
        const char* label;
        GraphicsChoice choice;
        bool shadows;
        // One antiAliasing number stands for two renderer settings: 0 expects fxaa off, 1 expects
        // the same as the High preset, and 4 expects fxaa off with msaaSamples at 4.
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
             // Starts from the default quality and changes only what the rows should change, so
             // the remaining fields are checked to stay at their defaults.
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
        // The presets bring a textures value of their own. It is replaced here because the false
        // in base has to come through for every choice, presets included.
        engine::GraphicsQuality expected = c.expected;
        expected.textures = false;
        EXPECT_EQ(engine::graphicsQuality(s, base), expected);
    }
}

// A file without a quality entry has its choice worked out from its rows: rows equal to the
// defaults leave the default choice, and a changed row means Custom.
TEST_F(SettingsFileTest, GraphicsChoiceIsKeptAndOlderFilesReadAsTheyWereMeant) {
    engine::Settings medium;
    medium.graphics = engine::GraphicsChoice::Medium;
    ASSERT_TRUE(engine::saveSettings(file, medium));
    EXPECT_EQ(engine::loadSettings(file).graphics, engine::GraphicsChoice::Medium);

    // Custom is needed for shadows off to have an effect, since the rows are ignored under every
    // other choice.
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

    // An unknown quality name and a scale out of range are both dropped with a warning. The scale
    // of 0.1 is not pulled up to the nearest allowed value: the result equals the defaults.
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
    // The 0.72 has to be brought to an offered step. The result is compared with the untouched Low
    // preset, so it must land on that preset's own scale of 0.7.
    shown.renderScale = 0.72f;  // not one the options offer
    engine::setCustomGraphics(s, shown);
    EXPECT_EQ(s.graphics, engine::GraphicsChoice::Custom);
    EXPECT_EQ(engine::graphicsQuality(s), engine::presetQuality(engine::QualityPreset::Low)) << "0.72 becomes 0.7";

    // Multisampling chosen for the next start stays chosen.
    s.antiAliasing = 4;
    // High goes with antiAliasing 1 in the table above, so copying the shown quality back without
    // care would turn the chosen 4 into 1.
    engine::setCustomGraphics(s, engine::presetQuality(engine::QualityPreset::High));
    EXPECT_EQ(s.antiAliasing, 4);
}

// Replacing the file by a rename onto its own path would turn the link into a plain file and leave
// the target with the old text, so the save has to follow the link first.
TEST_F(SettingsFileTest, ALinkedOptionsFileIsWrittenThroughToItsTarget) {
    const fs::path dotfiles = dir / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(file.parent_path());
    std::ofstream(dotfiles / "terminus.json") << "{}";
    // A relative target counts from the folder of the link, here dir / "terminus", not from the
    // working directory; it leads to dir / "dotfiles".
    fs::create_symlink("../dotfiles/terminus.json", file);
    engine::Settings s;
    s.musicVolume = 0.4f;
    std::string why;
    ASSERT_TRUE(engine::saveSettings(file, s, &why)) << why;
    // symlink_status looks at the link itself, while status would follow it and report on the
    // target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << "the link stays a link";
    EXPECT_EQ(engine::loadSettings(dotfiles / "terminus.json"), s);
    // The temporary file may have been made beside the target, so that folder is searched as well.
    for (const auto& entry : fs::directory_iterator(dotfiles)) EXPECT_EQ(entry.path().filename(), "terminus.json");
}

TEST_F(SettingsFileTest, TemporaryFilesOfKilledWritesGoAtTheNextStartAndAWritersStays) {
    write("{}");
    // The process id of a run that has ended, and one that still runs.
    const pid_t ended = fork();
    // _exit leaves at once, so the child runs neither the rest of the test nor the fixture's
    // clean-up on the shared folder.
    if (ended == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie that still holds its process id
    // and could pass for a running writer.
    waitpid(ended, nullptr, 0);
    const fs::path stale = file.parent_path() / ("settings.json.tmp-" + std::to_string(ended));
    // Process 1 runs as long as the system or container does, so this file has a living writer.
    const fs::path live = file.parent_path() / "settings.json.tmp-1";
    // Has the same kind of ending but another base name, so the clean-up must match the whole
    // prefix and not just the ending.
    const fs::path other = file.parent_path() / "notes.tmp-5";
    for (const fs::path& p : {stale, live, other}) std::ofstream(p) << "{\"audio\":";
    engine::loadCurrentSettings(file);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live)) << "its writer still runs";
    EXPECT_TRUE(fs::exists(other)) << "not ours";
    // Loading with a path makes that file the current one for the whole process. The empty path
    // lets go of it, so later tests do not save into a folder that TearDown has removed.
    engine::loadCurrentSettings({});
}

// One unknown name must not cost the valid ones: Horn still moves to J, while Throttle keeps its
// defaults. Both bad entries share one warning line, in the order they have in the file.
TEST_F(SettingsFileTest, KeyNamesThatDoNotExistAreDroppedWithOneWarningNamingThem) {
    write(R"({"keys": {"Throttle": "Blorp", "Horn": "J", "Pause": "Nope"}})");
    engine::log::Capture log;
    const engine::Settings s = engine::loadSettings(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Throttle \"Blorp\", Pause \"Nope\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("keep their default keys"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(s.keys.keys(engine::Action::Throttle), engine::Settings{}.keys.keys(engine::Action::Throttle));
    EXPECT_EQ(s.keys.keys(engine::Action::Horn)[0], engine::keyFromName("J"));
    std::string why;
    ASSERT_TRUE(engine::saveSettings(file, s, &why)) << why;
    std::stringstream text;
    // The raw text is searched, because loading drops unknown names and the settings would look
    // right even if the bad name were still in the file.
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str().find("Blorp"), std::string::npos) << "never written back";
}

// settingsChanged takes no path and saves to the file given to loadCurrentSettings. The reason for
// a failure stays readable afterwards, and the next save that lands clears it.
TEST_F(SettingsFileTest, AFailedSaveIsKeptAsTheRunsReasonUntilOneLands) {
    fs::create_directories(dir);
    std::ofstream(dir / "terminus") << "in the way";
    engine::loadCurrentSettings(file);
    engine::log::Quiet quiet;
    EXPECT_FALSE(engine::settingsChanged());
    EXPECT_NE(engine::settingsSaveError().find("cannot create"), std::string::npos) << engine::settingsSaveError();
    // With the obstacle gone the same call can create the folder, which shows that a failure does
    // not stop later attempts.
    fs::remove(dir / "terminus");
    EXPECT_TRUE(engine::settingsChanged());
    EXPECT_TRUE(engine::settingsSaveError().empty());
    engine::loadCurrentSettings({});
}
