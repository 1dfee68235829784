#pragma once
// The progress record: six progress fields and 38 advertising fields, one
// instance per run shared by reference. Its stored form (key "GameData") is
// one JSON object with a member per field, in declaration order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// A text that may be absent (an advertising member missing from the
// configuration document). Stored as a JSON string, absent as the empty text.
using OptText = std::optional<std::string>;

// Every field in declaration order: X(type, name). Progress fields first.
#define TERMINUS_GAMEDATA_FIELDS(X)              \
    X(int32_t, LevelCompleted)                   \
    X(int32_t, TotalScores)                      \
    X(std::string, PlayerName)                   \
    X(bool, SetPlayerName)                       \
    X(int32_t, Cash)                             \
    X(int32_t, BusesUnlocked)                    \
    X(OptText, FirstPriorityMainMenuToLevel)     \
    X(OptText, SecondPriorityMainMenuToLevel)    \
    X(OptText, FirstPriorityLevelToLoading)      \
    X(OptText, SecondPriorityLevelToLoading)     \
    X(OptText, FirstPriorityPause)               \
    X(OptText, SecondPriorityPause)              \
    X(OptText, FirstPriorityLevelComplete)       \
    X(OptText, SecondPriorityLevelComplete)      \
    X(OptText, FirstPriorityLevelFail)           \
    X(OptText, SecondPriorityLevelFail)          \
    X(OptText, FirstPriorityGamePlayToMainMenu)  \
    X(OptText, SecondPriorityGamePlayToMainMenu) \
    X(OptText, FirstPriorityBanner)              \
    X(OptText, SecondPriorityBanner)             \
    X(OptText, FirstPriorityRewarded)            \
    X(OptText, SecondPriorityRewarded)           \
    X(bool, PlayButtonInstertial)                \
    X(bool, LevelButtonInstertitial)             \
    X(bool, LevelCompleteInstertial)             \
    X(bool, LevelFailInstertial)                 \
    X(bool, PauseButtonInstertial)               \
    X(bool, MenuButtonInstertial)                \
    X(bool, GamePlayBanner)                      \
    X(bool, OtherBanner)                         \
    X(bool, RewardedVideoServer)                 \
    X(bool, FirstLoadingScreenNativeAd)          \
    X(bool, MainMenuScreenNativeAd)              \
    X(bool, CharacterSelectionScreenNativeAd)    \
    X(bool, SecondLoadingScreenNativeAd)         \
    X(bool, PausePanelNativeAd)                  \
    X(bool, LevelCompletePanelNativeAd)          \
    X(bool, LevelFailPanelNativeAd)              \
    X(bool, ExitPanelNativeAd)                   \
    X(OptText, CompaignName)                     \
    X(OptText, CompaignURL)                      \
    X(OptText, CompaignImgUrl)                   \
    X(bool, ShowCompaign)                        \
    X(bool, GPtoMM)

struct GameData {
#define TERMINUS_DECLARE_FIELD(type, name) type name{};
    TERMINUS_GAMEDATA_FIELDS(TERMINUS_DECLARE_FIELD)
#undef TERMINUS_DECLARE_FIELD

    /// The stored form: every field, in declaration order.
    nlohmann::ordered_json toJson() const;
    /// The stored text. Never throws: bytes of a text that are not UTF-8
    /// are written as U+FFFD.
    std::string toText() const;
};

/// A stored text read into a fresh record. Unknown members are ignored;
/// missing ones keep the fresh record's value, and so do members of the
/// wrong type (listed in `wrongMembers`), so one bad member costs only
/// itself. No record when the text is empty, or when it cannot be read at
/// all (not JSON, not an object: `error` says which). Never throws.
struct ParsedGameData {
    std::optional<GameData> record;
    std::string error;                      // empty unless the text could not be read at all
    std::vector<std::string> wrongMembers;  // in table order
};
ParsedGameData parseGameData(const std::string& text);

/// The number of fields, for the tests of the stored form.
inline constexpr int kGameDataFieldCount = [] {
    int n = 0;
#define TERMINUS_COUNT_FIELD(type, name) ++n;
    TERMINUS_GAMEDATA_FIELDS(TERMINUS_COUNT_FIELD)
#undef TERMINUS_COUNT_FIELD
    return n;
}();

}  // namespace game
