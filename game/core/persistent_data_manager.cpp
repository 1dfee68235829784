/*
 * Keeps the progress record in the pref store and carries failed writes over to later saves. The
 * free functions turn the record into stored text and back; the manager decides when. awake()
 * claims the shared instance, start() loads once, and saves pass through SaveDataWith(), which
 * puts the record and the integer keys into one transaction. When that fails, the integers stay in
 * `pending_` and the player is told.
 */
#include "game/core/persistent_data_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"

namespace game {
namespace {
// A record with a very long name must not make every save's log line as long.
constexpr size_t kLoggedRecordBytes = 4096;

std::string loggedText(const std::string& text) {
    if (text.size() <= kLoggedRecordBytes) return text;
    // A UTF-8 continuation byte has the top bits 10, so the cut steps back to a character's first
    // byte. A three-byte character starting at 4094 has its last byte at 4096, and the cut moves
    // to 4094.
    size_t cut = kLoggedRecordBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}
}  // namespace

engine::lang::Message saveFailedNotice(engine::WriteError error) {
    return engine::lang::msg("Progress cannot be saved: {0}", engine::lang::Word{engine::describe(error)});
}

engine::WriteError storeGameData(const GameData& data, const std::vector<IntWrite>& alongside) {
    auto& store = engine::prefs();
    const std::string text = data.toText();
    const bool saved = store.transaction([&] {
        for (const IntWrite& w : alongside) store.setInt(w.key, w.value);
        store.setString(keys::GameData, text);
    });
    // A failure must not be returned as None: SaveDataWith() would take it for success and drop
    // the pending writes.
    if (!saved) return store.lastError() == engine::WriteError::None ? engine::WriteError::Failed : store.lastError();
    engine::log::info("GameData Saved In PrefStore: " + loggedText(store.getString(keys::GameData)));
    return engine::WriteError::None;
}

// Returns false with `data` untouched when there is no readable record.
bool restoreProgress(GameData& data) {
    auto& store = engine::prefs();
    const std::string text = store.getString(keys::GameData);
    const ParsedGameData parsed = parseGameData(text);
    if (!parsed.error.empty()) {
        // Copied before any save writes over it.
        const bool kept = store.setString(keys::GameDataDamaged, text);
        engine::log::warning(parsed.error +
                             (kept ? std::string("; a copy is kept under \"") + keys::GameDataDamaged + "\""
                                   : std::string("; no copy could be kept")) +
                             " and the progress keeps its current values");
        return false;
    }
    // No record and no error means the stored text was empty.
    if (!parsed.record) {
        engine::log::info("Game is played first time. No GameData found.");
        return false;
    }
    // These members still overwrite the live value with the fresh one: a Cash stored as the text
    // "50" comes back as 0.
    if (!parsed.wrongMembers.empty()) {
        engine::log::warning("the stored GameData member" + std::string(parsed.wrongMembers.size() > 1 ? "s " : " ") +
                             quotedList(parsed.wrongMembers) + " had the wrong type and start afresh");
    }
    engine::log::info("GameData Loaded From PrefStore");
    // Copied field by field, since assigning the whole record would also replace the advertising
    // fields.
    const GameData& stored = *parsed.record;
    data.LevelCompleted = stored.LevelCompleted;
    data.TotalScores = stored.TotalScores;
    data.PlayerName = stored.PlayerName;
    data.SetPlayerName = stored.SetPlayerName;
    data.Cash = stored.Cash;
    data.BusesUnlocked = stored.BusesUnlocked;
    return true;
}

void PersistentDataManager::awake() { GetInstance(); }

void PersistentDataManager::start() {
    if (instance != this) return;
    LoadData();
    // A run that cannot save says so from the start, not at the first save.
    if (const engine::WriteError why = engine::prefs().unsavable(); why != engine::WriteError::None) tellPlayer(why);
}

void PersistentDataManager::update() {
    // A negative time means no notice is being timed. Unscaled time lets the notice close even
    // while the game is slowed.
    if (noticeShownAt_ < 0.0 || world().time().unscaledTime - noticeShownAt_ < kNoticeSeconds) return;
    noticeShownAt_ = -1.0;
    if (SaveNotice) SaveNotice->setActive(false);
}

void PersistentDataManager::onApplicationQuit() {
    if (instance == this) SaveData();
}

void PersistentDataManager::GetInstance() {
    if (!gameData) gameData = &sharedGameData();
    instance.claimRunWide(*this);
}

void PersistentDataManager::LoadData() {
    if (loaded_ || !gameData) return;
    // Set before reading, so even a failed load is not repeated; a later one could put stored
    // values over progress made since.
    loaded_ = true;
    restoreProgress(*gameData);
}

void PersistentDataManager::SaveData() { SaveDataWith({}); }

// Merges the caller's writes with those left from failed saves. The record needs no queue of its
// own, because each save writes it out afresh from `gameData`.
void PersistentDataManager::SaveDataWith(const std::vector<IntWrite>& alongside) {
    if (!gameData) return;
    std::vector<IntWrite> writes = alongside;
    const auto& store = engine::prefs();
    for (const IntWrite& w : pending_) {
        // The caller's value wins over a pending one: with 1 pending for a key and 2 passed in,
        // only 2 is written.
        const bool given = std::any_of(writes.begin(), writes.end(), [&](const IntWrite& o) { return o.key == w.key; });
        // A key written since (a later purchase, say) keeps its newer value.
        if (!given && !store.hasKey(w.key)) writes.push_back(w);
    }
    const engine::WriteError error = storeGameData(*gameData, writes);
    if (error == engine::WriteError::None) {
        pending_.clear();
        lastSaveFailed_ = false;
        // Lets the next failure after a good save show the notice again.
        told_ = false;
        return;
    }
    // Replaces the list instead of adding to it, as `writes` already holds the older entries that
    // still matter.
    pending_ = std::move(writes);
    lastSaveFailed_ = true;
    tellPlayer(error);
}

// isFirstRun() relies on this: with the flag still pending, the first-run cash is not given twice
// in one run.
bool PersistentDataManager::IsPending(std::string_view key) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const IntWrite& w) { return w.key == key; });
}

// Shows one notice per stretch of failures, including one already announced from start().
void PersistentDataManager::tellPlayer(engine::WriteError error) {
    if (told_) return;
    told_ = true;
    if (SaveNoticeText) SaveNoticeText->set(saveFailedNotice(error));
    if (SaveNotice) {
        SaveNotice->setActive(true);
        noticeShownAt_ = world().time().unscaledTime;
    }
}

}  // namespace game
