// Level selection: open up to the progress, check marks below it.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menus/level_selection_handler.h"
#include "game/menus/menu_fixture.h"

namespace {

class LevelSelectionTest : public MenuTest {};

// Progress n opens levels 0 to n and marks 0 to n - 1: with 3, four buttons are open and three are
// checked. Progress at or beyond the five levels opens and marks them all, without reaching past
// the lists.
TEST_F(LevelSelectionTest, ButtonsOpenUpToTheProgressAndMarkTheWonLevels) {
    struct Case {
        int progress;
        std::vector<bool> open;
        std::vector<bool> checked;
    };
    const Case cases[] = {
        {0, {true, false, false, false, false}, {false, false, false, false, false}},
        {3, {true, true, true, true, false}, {true, true, true, false, false}},
        {5, {true, true, true, true, true}, {true, true, true, true, true}},
        {9, {true, true, true, true, true}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelCompleted " + std::to_string(c.progress));
        // TEST_F prepares the fixture once per test, so it is renewed by hand here to keep one
        // case's handler and record out of the next.
        TearDown();
        SetUp();
        record().LevelCompleted = c.progress;
        auto& h = world().create("LevelSelectionHandler").add<game::LevelSelectionHandler>();
        h.Check = engine::makeSprite("check");
        for (int i = 0; i < 5; ++i) {
            engine::Object& o = world().create("Level" + std::to_string(i));
            auto& b = o.add<engine::Button>();
            // Starts locked, so an open button can only be the handler's doing.
            b.interactable = false;
            // The three lists run parallel: one index means the same level in each.
            h.levelButtons.emplace_back(b);
            h.levelImages.emplace_back(o.createChild("Check").add<engine::Image>());
            h.levelLocks.emplace_back(o.createChild("Lock"));
        }
        // The handler has its lists and the record before time runs, and applies them then.
        run(0.1);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(h.levelButtons[i]->interactable, c.open[i]) << "level " << i;
            EXPECT_EQ(h.levelImages[i]->overrideSprite == h.Check, c.checked[i]) << "level " << i;
            EXPECT_EQ(h.levelLocks[i]->activeSelf(), !c.open[i]) << "level " << i;
        }
    }
}

}  // namespace
