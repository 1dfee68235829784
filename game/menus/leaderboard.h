#pragma once
// The leaderboard's rows: the fixed local entries with the player's own row
// (name and total score) placed among them by score.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

struct LeaderEntry {
    std::string name;
    int score = 0;
    bool player = false;
};

/// The fixed entries (highest score first) with the player inserted above
/// the first entry that scored less; an equal score stays below the entry.
/// An empty name reads "You".
std::vector<LeaderEntry> placePlayer(const std::vector<LeaderEntry>& fixed, const std::string& name, int score);

/// One row of the leaderboard panel; `highlight` shows only on the player's row.
struct LeaderRowView {
    engine::Ref<engine::Text> rank, name, score;
    engine::Ref<engine::Object> highlight;
};

/// Writes the entries into the rows, in order; rows beyond the entries are hidden.
void showLeaderboard(const std::vector<LeaderRowView>& rows, const std::vector<LeaderEntry>& entries);

}  // namespace game
