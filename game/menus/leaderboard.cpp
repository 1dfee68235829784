/*
 * Builds the ranking in one pass over the fixed entries and writes it into panel rows. placePlayer
 * relies on its input being sorted by falling score, and showLeaderboard takes ranks from list
 * positions.
 */
#include "game/menus/leaderboard.h"

#include "game/menus/display_name.h"

namespace game {

std::vector<LeaderEntry> placePlayer(const std::vector<LeaderEntry>& fixed, const std::string& name, int score) {
    std::vector<LeaderEntry> rows;
    rows.reserve(fixed.size() + 1);
    bool placed = false;
    for (const LeaderEntry& e : fixed) {
        if (!placed && score > e.score) {
            rows.push_back({name.empty() ? engine::lang::N_("You") : displayName(name), score, true});
            placed = true;
        }
        LeaderEntry copy = e;
        // Cleared so that only the inserted row can be highlighted.
        copy.player = false;
        rows.push_back(std::move(copy));
    }
    // Reached when no entry scored less, or when the list is empty: the player comes last.
    if (!placed) rows.push_back({name.empty() ? engine::lang::N_("You") : displayName(name), score, true});
    return rows;
}

void showLeaderboard(const std::vector<LeaderRowView>& rows, const std::vector<LeaderEntry>& entries) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const LeaderRowView& row = rows[i];
        const bool used = i < entries.size();
        for (const auto* t : {&row.rank, &row.name, &row.score}) {
            if (*t) (*t)->object().setActive(used);
        }
        // Testing used first keeps the index inside entries. Entries beyond the last row are not
        // shown.
        if (row.highlight) row.highlight->setActive(used && entries[i].player);
        if (!used) continue;
        if (row.rank) row.rank->text = std::to_string(i + 1) + ".";
        if (row.name) row.name->text = entries[i].name;
        if (row.score) row.score->text = std::to_string(entries[i].score);
    }
}

}  // namespace game
