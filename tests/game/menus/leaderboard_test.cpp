// The leaderboard: the player's row placed by score among the fixed entries,
// and the only row highlighted.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/menus/display_name.h"
#include "game/menus/leaderboard.h"
#include "support/fresh_run.h"

namespace {
using game::LeaderEntry;

// Listed from the highest score to the lowest, without the player.
const std::vector<LeaderEntry> kFixed{{"Marta", 48200}, {"Kofi", 41950}, {"Ines", 37400}, {"Dmitri", 30150}};

// The star marks the player's row, so a single list comparison checks both the order and which row
// carries the flag.
std::vector<std::string> names(const std::vector<LeaderEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.player ? "*" + r.name : r.name);
    return out;
}
}  // namespace

// A score of 40000 falls between 41950 and 37400 and lands third. A tie goes to the fixed entry:
// with 37400 the player stands below Ines.
TEST(Leaderboard, PlayerIsPlacedByScore) {
    const struct {
        const char* label;
        int score;
        std::vector<std::string> order;
    } cases[] = {
        {"above all", 50000, {"*Sam", "Marta", "Kofi", "Ines", "Dmitri"}},
        {"between", 40000, {"Marta", "Kofi", "*Sam", "Ines", "Dmitri"}},
        {"equal stays below", 37400, {"Marta", "Kofi", "Ines", "*Sam", "Dmitri"}},
        {"below all", 0, {"Marta", "Kofi", "Ines", "Dmitri", "*Sam"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(names(game::placePlayer(kFixed, "Sam", c.score)), c.order);
    }
    // A score of 0 puts the player last, so back() is the player's row.
    EXPECT_EQ(game::placePlayer(kFixed, "", 0).back().name, "You") << "no name yet";
}

class LeaderboardRows : public FreshRunTest {};

// Six rows meet five entries, the four fixed ones and the player, so the last row has nothing to
// show and must be hidden. With 40000 the player is at index 2, the one row whose highlight is on.
TEST_F(LeaderboardRows, OnlyThePlayersRowIsHighlighted) {
    std::vector<game::LeaderRowView> rows;
    for (int i = 0; i < 6; ++i) {
        engine::Object& o = world().create("Row");
        game::LeaderRowView v;
        v.name = o.createChild("Name").add<engine::Text>();
        v.score = o.createChild("Score").add<engine::Text>();
        v.highlight = o.createChild("Highlight");
        rows.push_back(v);
    }
    game::showLeaderboard(rows, game::placePlayer(kFixed, "Sam", 40000));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].highlight->activeSelf(), i == 2);
        EXPECT_EQ(rows[i].name->object().activeSelf(), i < 5) << "a row beyond the entries is hidden";
    }
    EXPECT_EQ(rows[2].name->text, "Sam");
    EXPECT_EQ(rows[2].score->text, "40000");
}

// The limit is 16 characters, with an ellipsis added after a cut. The accented case has 20
// characters in 21 bytes, as its first letter takes two in UTF-8; the cut keeps that letter and 15
// more. Counting bytes would keep one letter fewer, and could split a character and leave invalid
// text.
TEST(DisplayName, ALongStoredNameIsShownCutInCharacters) {
    const struct {
        const char* label;
        std::string stored, shown;
    } cases[] = {
        {"typed names stay whole", "Sam", "Sam"},
        {"sixteen characters stay whole", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"longer ones are cut", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP\u2026"},
        {"characters, not bytes", std::string(20, 'x').replace(0, 1, "\u00e9"), "\u00e9" + std::string(15, 'x') + "\u2026"},
        {"a megabyte from a damaged save", std::string(1 << 20, 'n'), std::string(16, 'n') + "\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(game::displayName(c.stored), c.shown);
    }
    EXPECT_EQ(game::placePlayer(kFixed, std::string(100, 'n'), 0).back().name, game::displayName(std::string(100, 'n')))
        << "the leaderboard row shows the cut name too";
}
