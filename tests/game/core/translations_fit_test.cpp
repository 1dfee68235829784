// Every text of the real screens, in every language, fits its box: measured
// with the game's own font at the 1280x720 canvas, a text that must shrink
// to fit (the renderer's rule) still reads at a good share of its size.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/font_lookup.h"
#include "engine/core/object.h"
#include "engine/lang/lang.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "game/core/game_manager.h"
#include "game/level_ui/bay_guide.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/trip_results.h"
#include "game/options/options_panel.h"
#include "scenes/scene_registry.h"

namespace {

using engine::lang::msg;

// The game's font, opened once per size and weight.
class FontMeasure {
public:
    // SDL_ttf counts its init calls, so this one is paired with the TTF_Quit in the destructor.
    FontMeasure() { TTF_Init(); }
    // Fonts are closed before TTF_Quit, because it shuts down the FreeType library they depend on.
    ~FontMeasure() {
        for (auto& [key, f] : fonts_)
            if (f) TTF_CloseFont(f);
        TTF_Quit();
    }
    TTF_Font* font(int px, bool bold) {
        // A new key is inserted as null, and the reference lets the line below store the opened
        // font in the map itself. A font that failed to open stays null and is tried again at the
        // next call.
        TTF_Font*& f = fonts_[{px, bold}];
        if (!f) f = TTF_OpenFont(engine::uiFont(bold).file.c_str(), px);
        return f;
    }
    // Both functions hold this object's address, so the result must not outlive it. Without a font
    // a line measures 0 wide, which would pass as fitting; SetUp therefore first asserts that
    // there is a font file.
    engine::ui::TextMeasure measure(bool bold) {
        return {[this, bold](std::string_view line, int px) {
                    int w = 0;
                    // The copy gives SDL_ttf the terminating zero that a string_view need not
                    // have.
                    if (TTF_Font* f = font(px, bold)) TTF_SizeUTF8(f, std::string(line).c_str(), &w, nullptr);
                    return w;
                },
                [this, bold](int px) {
                    TTF_Font* f = font(px, bold);
                    return f ? TTF_FontLineSkip(f) : px;
                }};
    }

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// Names from the root down, with no leading slash, as in "HUD/Main/Notice".
std::string pathOf(const engine::Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Drawn at least this share of its size, and never under 11 px.
constexpr float kLeast = 0.7f;
constexpr int kLeastPx = 11;

class TranslationsFitTest : public FreshRunTest {
protected:
    // A fatal failure here makes gtest skip the test body, so nothing is measured without a font
    // file.
    void SetUp() override {
        FreshRunTest::SetUp();
        ASSERT_FALSE(engine::uiFont(false).file.empty()) << "no font to measure with";
        // Stored before the GameManager is created, so the value is in place whenever the manager
        // reads it.
        engine::prefs().setInt("SavedFirstRun", 1);
        director = &world().create("GameManager").add<game::GameManager>();
        scenes::registerAll(world(), {});
    }
    // The language outlives the world, and expectAllFit leaves the last one set. gtest runs this
    // after a failed assertion too.
    void TearDown() override {
        engine::lang::setLanguage("en");
        FreshRunTest::TearDown();
    }
    void load(const std::string& scene) {
        world().loadScene(scene);
        frames(3);
    }
    // By its path, hidden or shown.
    engine::Text* text(const std::string& path) {
        // The true takes in inactive objects. If two texts share a path the first one found is
        // returned, and null if there is none.
        for (engine::Text* t : world().findComponents<engine::Text>(true))
            if (pathOf(t->object()) == path) return t;
        return nullptr;
    }
    // Every text of the scene (hidden panels too) in every language.
    void expectAllFit(const std::string& scene) {
        // The scene stays loaded while the language changes, so sentences set by a test are still
        // there and shown() is read afresh for each language.
        for (const auto& l : engine::lang::languages()) {
            std::string why;
            ASSERT_TRUE(engine::lang::setLanguage(l.code, &why)) << why;
            for (engine::Text* t : world().findComponents<engine::Text>(true)) {
                const engine::Rect* r = t->object().get<engine::Rect>();
                const std::string shown = t->shown();
                if (!r || shown.empty()) continue;
                // The box is cut to whole pixels, 199.6 to 199, so the measured room is never
                // larger than the real one.
                const int fitted = engine::ui::fittedTextPx(shown, t->fontSize, int(r->size.x), int(r->size.y),
                                                            fonts.measure(t->bold));
                // A 24 px text may shrink to 16 (16.8 cut down); for a 14 px text the share gives
                // 9, so the floor of 11 counts. EXPECT lets one run report every text that fails.
                EXPECT_GE(fitted, std::max(kLeastPx, int(t->fontSize * kLeast)))
                    << scene << " [" << l.code << "] " << pathOf(t->object()) << ": \"" << shown << "\" at " << fitted
                    << " of " << t->fontSize << " px in " << r->size.x << "x" << r->size.y;
            }
        }
    }

    FontMeasure fonts;
    game::GameManager* director = nullptr;
};

TEST_F(TranslationsFitTest, TheMenusTextsFitInEveryLanguage) {
    load("MainMenu");
    expectAllFit("MainMenu");
    load("LevelSelection");
    expectAllFit("LevelSelection");
    load("BusSelection");
    expectAllFit("BusSelection");
}

// The longest sentences each label shows while playing, set as the game sets them.
TEST_F(TranslationsFitTest, TheLevelsTextsAndTheirLongestSentencesFitInEveryLanguage) {
    // Set before the load, so the mode already holds while the scene is built.
    director->GameMode = 1;
    load("GamePlay");
    // Had another scene come up, its texts would be measured in place of these.
    ASSERT_EQ(world().sceneName(), "GamePlay");
    const struct {
        const char* path;
        engine::lang::Message message;
    } longest[] = {
        {"HUD/Main/Objective/Text", msg("Stop {0} of {1}: drop off passengers", std::string("8"), std::string("9"))},
        {"HUD/Main/StopNotice", msg("Stop {0} of {1} done: passengers dropped off", std::string("8"), std::string("9"))},
        {"HUD/Main/BayGuide/Ahead", msg("Bay: {0} m ahead", std::string("29.9"))},
        {"HUD/Main/BayGuide/Offset", msg("Sideways: {0} m right", std::string("12.5"))},
        {"HUD/Main/BayGuide/Angle", msg("Angle: {0}\u00b0 right", std::string("180"))},
        {"HUD/Main/ParkingGuide/Text", msg("Tail: {0} m to go", std::string("12.5"))},
        {"HUD/Main/HelpBanner/Text", msg("Pick More Passengers From Next Bus Stop")},
        {"HUD/Main/Notice", msg("Progress cannot be saved: {0}", engine::lang::Word{"the save file is in use by another program"})},
        {"WinPanel/Frame/Figures/MultiplierNote", game::multiplierNote(10.f, 0.2f)},
        {"LosePanel/Frame/Reason/LoseReasonText", msg("The passengers were too unhappy")},
    };
    for (const auto& l : longest) {
        // Finds hidden texts as well, so neither the win nor the lose panel has to be opened.
        engine::Text* t = text(l.path);
        ASSERT_NE(t, nullptr) << l.path;
        t->set(l.message);
    }
    // No frame runs between setting the sentences and measuring them, so no update can overwrite
    // them.
    expectAllFit("GamePlay");
}

}  // namespace
