/*
 * Checks how the game record travels between memory and the preference store: its text form, the
 * load at start, the save, and what is left when either goes wrong. A keeper loads into the shared
 * record during its first frame, so a test writes the stored text before startKeeper() and reads
 * the shared record after it. The first-run tests kill a child process or make the store refuse
 * writes, to show that defaults, flag and record land together or not at all. Record and store
 * belong to the process and not to a world, so loops over cases set both up again for each row.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/text.h"
#include "game/core/first_run.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/game_core_fixture.h"
#include "support/failing_store.h"

using game::GameData;

namespace {
// The record's members as the stored form lists them.
const std::vector<std::string> kFieldTable = {
    "LevelCompleted", "TotalScores", "PlayerName", "SetPlayerName", "Cash", "BusesUnlocked",
    "FirstPriorityMainMenuToLevel", "SecondPriorityMainMenuToLevel", "FirstPriorityLevelToLoading",
    "SecondPriorityLevelToLoading", "FirstPriorityPause", "SecondPriorityPause", "FirstPriorityLevelComplete",
    "SecondPriorityLevelComplete", "FirstPriorityLevelFail", "SecondPriorityLevelFail",
    "FirstPriorityGamePlayToMainMenu", "SecondPriorityGamePlayToMainMenu", "FirstPriorityBanner",
    "SecondPriorityBanner", "FirstPriorityRewarded", "SecondPriorityRewarded", "PlayButtonInstertial",
    "LevelButtonInstertitial", "LevelCompleteInstertial", "LevelFailInstertial", "PauseButtonInstertial",
    "MenuButtonInstertial", "GamePlayBanner", "OtherBanner", "RewardedVideoServer", "FirstLoadingScreenNativeAd",
    "MainMenuScreenNativeAd", "CharacterSelectionScreenNativeAd", "SecondLoadingScreenNativeAd",
    "PausePanelNativeAd", "LevelCompletePanelNativeAd", "LevelFailPanelNativeAd", "ExitPanelNativeAd",
    "CompaignName", "CompaignURL", "CompaignImgUrl", "ShowCompaign", "GPtoMM"};

// All six progress fields have values of their own here, and a few configuration fields are set as
// well. The quotes in the name make the text form prove its escaping.
GameData sampleRecord() {
    GameData d;
    d.LevelCompleted = 3;
    d.TotalScores = 1250;
    d.PlayerName = "Ana \"Route 9\"";
    d.SetPlayerName = true;
    d.Cash = 4321;
    d.BusesUnlocked = 2;
    d.FirstPriorityBanner = "admob";
    d.OtherBanner = true;
    d.CompaignURL = "https://example.org/c";
    d.GPtoMM = true;
    return d;
}

// A keeper on the shared record, created and started as in the splash scene.
game::PersistentDataManager& startKeeper(engine::World& w) {
    // The record is attached before the frame, because that first frame is when the keeper loads.
    // On return the load is over and its results can be checked.
    auto& keeper = w.create("PersistentDataManager").add<game::PersistentDataManager>();
    keeper.gameData = &game::sharedGameData();
    w.frame(1.f / 60.f);
    return keeper;
}
}  // namespace

TEST_F(GameCoreTest, StoredFormListsEveryFieldInTableOrderAndReadsBack) {
    const GameData original = sampleRecord();
    // ordered_json keeps the members in the order of the text. The plain json type sorts them by
    // name, which would hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(original.toText());
    std::vector<std::string> members;
    for (const auto& [name, value] : json.items()) members.push_back(name);
    EXPECT_EQ(members, kFieldTable);
    EXPECT_EQ(json["PlayerName"], "Ana \"Route 9\"");
    EXPECT_EQ(json["SecondPriorityBanner"], "") << "texts are always strings; an absent one is empty";

    const auto parsed = game::parseGameData(original.toText());
    ASSERT_TRUE(parsed.record);
    // Comparing the two texts compares every stored member at once, with no need for an equality
    // on the record itself.
    EXPECT_EQ(parsed.record->toText(), original.toText());
}

// Banner and campaign settings differ between the stored record and this run's, so a load that
// copied the whole record would put "unity" over "admob" and turn the campaign on.
TEST_F(GameCoreTest, LoadRestoresOnlyTheSixProgressFields) {
    GameData stored = sampleRecord();
    stored.FirstPriorityBanner = "unity";
    stored.ShowCompaign = true;
    engine::prefs().setString(game::keys::GameData, stored.toText());

    GameData& shared = game::sharedGameData();
    shared.FirstPriorityBanner = "admob";  // this run's configuration
    shared.ShowCompaign = false;
    // The capture has to exist before the keeper starts, since the load is logged during its first
    // frame.
    engine::log::Capture log;
    startKeeper(world());

    EXPECT_TRUE(log.contains("info: GameData Loaded From PrefStore"));
    EXPECT_EQ(shared.LevelCompleted, 3);
    EXPECT_EQ(shared.TotalScores, 1250);
    EXPECT_EQ(shared.PlayerName, "Ana \"Route 9\"");
    EXPECT_TRUE(shared.SetPlayerName);
    EXPECT_EQ(shared.Cash, 4321);
    EXPECT_EQ(shared.BusesUnlocked, 2);
    EXPECT_EQ(shared.FirstPriorityBanner, "admob");
    EXPECT_FALSE(shared.ShowCompaign);
}

TEST_F(GameCoreTest, MissingMembersBecomeFreshValuesAndUnknownOnesAreIgnored) {
    engine::prefs().setString(game::keys::GameData, R"({"Cash":75,"NotAField":[1,2],"LevelCompleted":2})");
    GameData& shared = game::sharedGameData();
    // Old values are put in first to show that a load does not merge: a progress field missing
    // from the text falls back to its fresh value, so the 4 buses become 0 and do not stay.
    shared.PlayerName = "old";
    shared.BusesUnlocked = 4;
    startKeeper(world());
    EXPECT_EQ(shared.Cash, 75);
    EXPECT_EQ(shared.LevelCompleted, 2);
    EXPECT_EQ(shared.PlayerName, "");
    EXPECT_EQ(shared.BusesUnlocked, 0);
}

TEST_F(GameCoreTest, FirstRunLogsAndKeepsTheRecord) {
    game::sharedGameData().Cash = 10;
    engine::log::Capture log;
    startKeeper(world());
    EXPECT_EQ(log.count("info: Game is played first time. No GameData found."), 1);
    EXPECT_EQ(game::sharedGameData().Cash, 10);
    // Looking for a record must not create one; the key stays absent until something saves.
    EXPECT_FALSE(engine::prefs().hasKey(game::keys::GameData));
}

TEST_F(GameCoreTest, UnreadableRecordKeepsTheProgressAndACopyUnderAKeyOfItsOwn) {
    // The first and last texts fail to parse at all, while null, the array and the number are
    // valid JSON without being an object. All five must be treated alike.
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"Cash\": 12"},
        {"JSON null", "null"},
        {"an array", "[1,2,3]"},
        {"a number", "42"},
        {"invalid UTF-8", "{\"PlayerName\":\"\xff\xfe\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The record outlives the world of the previous row, so it is made fresh before the 500
        // that must survive the failed load.
        game::resetSharedGameData();
        game::sharedGameData().Cash = 500;
        engine::prefs().setString(game::keys::GameData, c.text);
        engine::World w;
        engine::log::Capture log;
        auto& keeper = startKeeper(w);
        EXPECT_EQ(game::sharedGameData().Cash, 500);
        EXPECT_EQ(engine::prefs().getString("GameData.damaged"), c.text);
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 matches only at the start of the line, so this asks whether the
        // line begins with the warning prefix.
        EXPECT_EQ(log.lines()[0].rfind("warning: ", 0), 0u);
        EXPECT_NE(log.lines()[0].find("GameData.damaged"), std::string::npos);
        // This save replaces the unreadable text under the main key, which leaves the copy as the
        // only place where the old text remains.
        keeper.SaveData();
        EXPECT_EQ(engine::prefs().getString(game::keys::GameData), game::sharedGameData().toText());
        EXPECT_EQ(engine::prefs().getString("GameData.damaged"), c.text) << "the copy outlives the save";
    }
}

TEST_F(GameCoreTest, MemberOfTheWrongTypeKeepsItsFreshValueAndTheOthersAreRead) {
    // Cash must fit 32 bits, so 99999999999 is over the limit of 2147483647. 18446744073709551615
    // is 2^64 - 1: taken as a signed 64-bit number it would become -1 and slip through a range
    // check, so it has a row of its own.
    const struct {
        const char* label;
        const char* text;
        const char* member;
    } cases[] = {
        {"text where a number belongs", R"({"Cash":"lots","LevelCompleted":3,"PlayerName":"Ada"})", "Cash"},
        {"number where a bool belongs", R"({"Cash":5,"SetPlayerName":1,"LevelCompleted":3,"PlayerName":"Ada"})",
         "SetPlayerName"},
        {"number out of range", R"({"Cash":99999999999,"LevelCompleted":3,"PlayerName":"Ada"})", "Cash"},
        {"number beyond 64-bit signed", R"({"Cash":18446744073709551615,"LevelCompleted":3,"PlayerName":"Ada"})",
         "Cash"},
        {"object where a text belongs", R"({"PlayerName":{"a":1},"LevelCompleted":3,"Cash":5})", "PlayerName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game::resetSharedGameData();
        GameData& shared = game::sharedGameData();
        // These values are neither the fresh ones nor those in the texts, so the result tells
        // three outcomes apart. For "lots" the cash must be 0: a 500 would mean the old value was
        // kept.
        shared.Cash = 500;
        shared.SetPlayerName = true;
        shared.PlayerName = "before";
        engine::prefs().setString(game::keys::GameData, c.text);
        engine::World w;
        engine::log::Capture log;
        startKeeper(w);
        EXPECT_EQ(shared.LevelCompleted, 3);
        // False in every row: the member is either absent from the text or given as the number 1,
        // which is not accepted as true.
        EXPECT_FALSE(shared.SetPlayerName);
        const std::string member = c.member;
        EXPECT_EQ(shared.Cash, member == "Cash" ? 0 : 5);
        EXPECT_EQ(shared.PlayerName, member == "PlayerName" ? "" : "Ada");
        EXPECT_TRUE(log.contains("info: GameData Loaded From PrefStore"));
        // One warning for the one bad member, and the next check wants its quoted name in the log,
        // so the other members must pass without complaint.
        EXPECT_EQ(log.count("warning: "), 1);
        EXPECT_TRUE(log.contains("\"" + member + "\""));
    }
}

TEST_F(GameCoreTest, SaveWritesTheWholeRecordAndLogsTheStoredText) {
    auto& keeper = startKeeper(world());
    // Assigns into the shared record and does not replace the object, so the pointer the keeper
    // holds still leads to the new values.
    game::sharedGameData() = sampleRecord();
    engine::log::Capture log;
    keeper.SaveData();
    // Nothing changed since the first save, yet the second one is logged too, which gives the
    // count of 2 below.
    keeper.SaveData();
    const std::string text = engine::prefs().getString(game::keys::GameData);
    EXPECT_EQ(text, sampleRecord().toText());
    EXPECT_EQ(log.count("info: GameData Saved In PrefStore: " + text), 2);
}

TEST_F(GameCoreTest, SaveOfARecordWithInvalidUtf8StoresReplacementCharactersAndNeverThrows) {
    auto& keeper = startKeeper(world());
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that the end of the
    // text cuts off. Each one becomes the replacement character, stored as ef bf bd.
    game::sharedGameData().PlayerName = "Ana\xff\xc3";
    EXPECT_NO_THROW(keeper.SaveData());
    const auto parsed = game::parseGameData(engine::prefs().getString(game::keys::GameData));
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->PlayerName, "Ana\xEF\xBF\xBD\xEF\xBF\xBD");
    // Quitting saves the record again, so the same broken name must not throw on that path either.
    EXPECT_NO_THROW(world().quit());
}

TEST_F(GameCoreTest, SaveOfAHugeRecordLogsItShortened) {
    auto& keeper = startKeeper(world());
    // 1 << 20 is 1048576 characters, far beyond the 8192 allowed for the log line. Only the log is
    // shortened; the stored text must keep its full length.
    game::sharedGameData().PlayerName = std::string(1 << 20, 'n');
    engine::log::Capture log;
    keeper.SaveData();
    ASSERT_EQ(log.count("info: GameData Saved In PrefStore: {\"LevelCompleted\":0,"), 1);
    EXPECT_LT(log.lines().back().size(), 8192u);
    EXPECT_EQ(engine::prefs().getString(game::keys::GameData).size(), game::sharedGameData().toText().size());
}

TEST_F(GameCoreTest, QuitSavesTheRecord) {
    startKeeper(world());
    game::sharedGameData().Cash = 77;
    // No SaveData() is called here, so the stored 77 can come only from quitting.
    world().quit();
    const auto parsed = game::parseGameData(engine::prefs().getString(game::keys::GameData));
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->Cash, 77);
}

TEST_F(GameCoreTest, SecondKeeperRemovesItselfAndNeverLoads) {
    auto& first = startKeeper(world());
    // Written after the first keeper has loaded, so only a load by the second one could bring the
    // 9 into the shared record. The cash staying at 0 proves there was none.
    engine::prefs().setString(game::keys::GameData, R"({"Cash":9})");
    engine::Object& other = world().create("PersistentDataManager");
    other.add<game::PersistentDataManager>();
    world().frame(1.f / 60.f);
    EXPECT_TRUE(other.destroyed());
    EXPECT_TRUE(game::PersistentDataManager::instance == &first);
    EXPECT_EQ(game::sharedGameData().Cash, 0);
}

TEST_F(GameCoreTest, FirstRunStepWritesDefaultsOnceAndSavesTheStartingCash) {
    startKeeper(world());
    GameData& shared = game::sharedGameData();
    // The starting cash is added to what is there and does not replace it: 30 plus 200 gives the
    // 230 checked below.
    shared.Cash = 30;
    ASSERT_TRUE(game::isFirstRun());
    game::runFirstRun(shared);

    auto& store = engine::prefs();
    // Indexed by bus number. The speeds rise from bus to bus, while the brake value is 500 for all
    // four.
    const int speeds[] = {45, 52, 60, 75};
    for (int bus = 0; bus < 4; ++bus) {
        EXPECT_EQ(store.getInt("Bus" + std::to_string(bus) + "Speed"), speeds[bus]);
        EXPECT_EQ(store.getInt("Bus" + std::to_string(bus) + "Brake"), 500);
    }
    EXPECT_EQ(store.getInt("AvgHappiness"), 100);
    EXPECT_EQ(store.getInt("BusesOwn0"), 1);
    EXPECT_EQ(store.getInt("BusesOwn1"), 0);
    EXPECT_EQ(store.getInt("SavedFirstRun"), 1);
    EXPECT_FALSE(game::isFirstRun());
    // Durable at once: a run killed now still has the 200.
    const auto parsed = game::parseGameData(store.getString("GameData"));
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->Cash, 230);
    EXPECT_EQ(parsed.record->BusesUnlocked, 1);
}

namespace {
// The record, the defaults and the flag of a first run, as the store holds them.
enum class FirstRunState { Fresh, Complete, Partial };
// Sorts a store into untouched, finished or something between. Finished needs the flag, all ten
// listed defaults and a record with exactly 200 cash, so it suits only runs that began with no
// cash. Untouched needs none of the ten, no flag and no record key. A set flag with nine defaults,
// for example, counts as partial.
FirstRunState firstRunState(const engine::PrefStore& store) {
    const auto parsed = game::parseGameData(store.getString("GameData"));
    const bool record = parsed.record && parsed.record->Cash == 200 && parsed.record->BusesUnlocked == 1;
    int defaults = 0;
    for (const char* key : {"Bus0Speed", "Bus1Speed", "Bus2Speed", "Bus3Speed", "Bus0Brake", "Bus1Brake",
                            "Bus2Brake", "Bus3Brake", "AvgHappiness", "BusesOwn0"}) {
        // Adds one for each key that holds a value other than zero. BusesOwn1 is not in the list
        // because a first run leaves it reading 0.
        defaults += store.getInt(key) != 0;
    }
    const bool flag = store.getInt("SavedFirstRun") == 1;
    if (!flag && defaults == 0 && !store.hasKey("GameData")) return FirstRunState::Fresh;
    if (flag && defaults == 10 && record) return FirstRunState::Complete;
    return FirstRunState::Partial;
}

// The store on disk, killed outright at its Nth write or commit.
class KilledAtStep : public engine::SqliteStore {
public:
    // The step count is set before the store is opened, so a write made through these overrides
    // during opening would count as well. A failed opening gives null, and the half-made store is
    // freed with its pointer.
    static std::unique_ptr<KilledAtStep> open(const std::filesystem::path& dir, int step) {
        auto store = std::unique_ptr<KilledAtStep>(new KilledAtStep());
        store->stepsLeft_ = step;
        if (!store->openIn(dir, nullptr)) return nullptr;
        return store;
    }

protected:
    // The step is counted before the real write, so a kill here means that this value never
    // reached the database.
    engine::WriteError writeInt(std::string_view key, int32_t value) override {
        step();
        return SqliteStore::writeInt(key, value);
    }
    engine::WriteError writeString(std::string_view key, std::string_view value) override {
        step();
        return SqliteStore::writeString(key, value);
    }
    // A kill at this step falls after the writes of the transaction were made but before they were
    // committed, the point where a half-finished first run would show.
    engine::WriteError commit() override {
        step();
        return SqliteStore::commit();
    }

private:
    void step() {
        // The old value is tested, so 0 kills at the first step, while 2 lets two steps pass and
        // kills at the third. SIGKILL cannot be caught, so no destructor or cleanup gets to tidy
        // the file.
        if (stepsLeft_-- == 0) raise(SIGKILL);
    }
    int stepsLeft_ = 0;
};
}  // namespace

TEST_F(GameCoreTest, AKillAtAnyPointOfTheFirstRunLeavesAFreshStoreOrACompleteFirstRun) {
    const auto dir = std::filesystem::temp_directory_path() / ("terminus-first-run-" + std::to_string(getpid()));
    bool finished = false;
    // Each round kills one step later than the round before. The loop ends when a child gets
    // through all its steps alive, and the limit of 40 keeps it from going on forever if none
    // does.
    for (int step = 0; step < 40 && !finished; ++step) {
        SCOPED_TRACE(step);
        // Every child has to begin with no store on disk, or a first run finished by an earlier
        // round would be taken for its own.
        std::filesystem::remove_all(dir);
        // The first run happens in a child process because the kill takes the whole process with
        // it; the parent stays alive to inspect the files.
        const pid_t child = fork();
        if (child == 0) {
            auto store = KilledAtStep::open(dir, step);
            // _exit ends the child without running the test framework's own cleanup a second time.
            // The code 3 marks a store that did not open and fails the exit status check in the
            // parent.
            if (!store) _exit(3);
            engine::installPrefs(std::move(store));
            game::resetSharedGameData();
            game::runFirstRun(game::sharedGameData());
            // _exit runs no destructors, so the child takes its store out by hand before it
            // leaves.
            engine::installPrefs(nullptr);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // False for a child ended by the signal, true for one that reached an _exit, so it also
        // tells the loop when every step has been tried.
        finished = WIFEXITED(status);
        if (finished) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        // The parent waits for the child first and then opens the same directory with the ordinary
        // store, which reads what a next start of the game would find.
        auto store = engine::SqliteStore::open(dir);
        ASSERT_TRUE(store);
        const FirstRunState state = firstRunState(*store);
        // A killed child may leave either of the two whole states, depending on whether the commit
        // was already done. Only a child that finished must have left the complete one.
        EXPECT_NE(state, FirstRunState::Partial);
        if (finished) {
            EXPECT_EQ(state, FirstRunState::Complete);
        }
    }
    EXPECT_TRUE(finished);
    std::filesystem::remove_all(dir);
}

TEST_F(GameCoreTest, FirstRunThatCannotBeSavedIsNotRepeatedAndLandsWithTheNextSave) {
    auto owned = std::make_unique<FailingStore>();
    // Ownership moves to the installed preferences on the next line; this reference is how the
    // test still steers the failures afterwards.
    FailingStore& store = *owned;
    engine::installPrefs(std::move(owned));
    auto& keeper = startKeeper(world());
    GameData& shared = game::sharedGameData();
    // The failure is switched on only after the keeper has started, so it hits the first run and
    // not the load.
    store.failWith = engine::WriteError::DiskFull;
    store.failAfter = 3;  // the first writes land, the transaction does not
    game::runFirstRun(shared);
    // Although some writes were accepted, none may show in the store once the transaction has
    // failed, while the record in memory already has its 200.
    EXPECT_EQ(firstRunState(store), FirstRunState::Fresh);
    EXPECT_EQ(shared.Cash, 200);
    EXPECT_FALSE(game::isFirstRun()) << "a second main menu in this run credits nothing more";

    store.failWith = engine::WriteError::None;
    shared.PlayerName = "Ada";
    // An ordinary save of the record also brings along the defaults and the flag that could not be
    // written before, so nothing is left waiting.
    keeper.SaveData();
    EXPECT_EQ(firstRunState(store), FirstRunState::Complete);
    EXPECT_TRUE(store.unsavedKeys().empty());
}

TEST_F(GameCoreTest, FailedSaveIsNeverReportedAsSavedTellsThePlayerOnceAndIsRetried) {
    const struct {
        engine::WriteError error;
        const char* notice;
    } cases[] = {
        {engine::WriteError::DiskFull, "Progress cannot be saved: the disk is full"},
        {engine::WriteError::ReadOnly, "Progress cannot be saved: the save file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        auto owned = std::make_unique<FailingStore>();
        FailingStore& store = *owned;
        engine::installPrefs(std::move(owned));
        game::resetSharedGameData();
        engine::World w;
        engine::Object& notice = w.create("SaveNotice");
        auto& noticeText = notice.add<engine::Text>();
        // The notice starts hidden, so finding it active later means the keeper has shown it.
        notice.setActive(false);
        auto& keeper = w.create("PersistentDataManager").add<game::PersistentDataManager>();
        keeper.gameData = &game::sharedGameData();
        // Notice and text are connected before the first frame, because a keeper may have to show
        // them as early as its start.
        keeper.SaveNotice = notice;
        keeper.SaveNoticeText = noticeText;
        w.frame(1.f / 60.f);

        store.failWith = c.error;
        game::sharedGameData().Cash = 120;
        engine::log::Capture log;
        keeper.SaveData();
        EXPECT_EQ(log.count("GameData Saved In PrefStore"), 0);
        EXPECT_TRUE(notice.activeSelf());
        EXPECT_EQ(noticeText.text, c.notice);
        EXPECT_EQ(game::sharedGameData().Cash, 120) << "the game plays on with what it has";
        // Enough frames for the full time of the notice plus a tenth of a second, about six
        // frames, so that rounding cannot end the wait too early.
        const int frames = static_cast<int>((game::PersistentDataManager::kNoticeSeconds + 0.1) * 60.0);
        for (int i = 0; i < frames; ++i) w.frame(1.f / 60.f);
        EXPECT_FALSE(notice.activeSelf()) << "the notice goes after a while";
        // This save fails as well, but the player has been told already, so the notice stays
        // hidden while the values are still kept as unsaved.
        keeper.SaveData();
        EXPECT_FALSE(notice.activeSelf()) << "told once";
        EXPECT_EQ(log.count("GameData Saved In PrefStore"), 0);
        EXPECT_FALSE(store.unsavedKeys().empty());

        store.failWith = engine::WriteError::None;
        keeper.SaveData();
        // The count covers everything since the capture began, so exactly one line means that the
        // two failed saves were never reported as done.
        EXPECT_EQ(log.count("info: GameData Saved In PrefStore: " + game::sharedGameData().toText()), 1);
        EXPECT_TRUE(store.unsavedKeys().empty());
    }
}

// A run whose store could not be made at start (a full disk) plays from
// memory: the player is told before any save, and saves stay unsaved.
TEST_F(GameCoreTest, RunThatCannotSaveTellsThePlayerAtStartAndPlaysFromMemory) {
    // This store is made with the error it stands for, so the keeper can learn that saving is
    // impossible without trying a save first.
    engine::installPrefs(std::make_unique<engine::UnsavedStore>(engine::WriteError::DiskFull, "/full/prefs.sqlite"));
    game::resetSharedGameData();
    engine::World w;
    engine::Object& notice = w.create("SaveNotice");
    auto& noticeText = notice.add<engine::Text>();
    notice.setActive(false);
    auto& keeper = w.create("PersistentDataManager").add<game::PersistentDataManager>();
    keeper.gameData = &game::sharedGameData();
    keeper.SaveNotice = notice;
    keeper.SaveNoticeText = noticeText;
    w.frame(1.f / 60.f);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(noticeText.text, "Progress cannot be saved: the disk is full");

    game::sharedGameData().Cash = 310;
    // Saves an extra key together with the record. The save fails, yet the 52 must be readable
    // from the same store for the rest of the run.
    keeper.SaveDataWith({{"Bus1Speed", 52}});
    EXPECT_TRUE(keeper.LastSaveFailed());
    EXPECT_EQ(engine::prefs().getInt("Bus1Speed"), 52) << "what the run writes it still reads";
    EXPECT_FALSE(engine::prefs().unsavedKeys().empty());
    EXPECT_EQ(engine::prefs().lastError(), engine::WriteError::DiskFull);
}

TEST_F(GameCoreTest, FirstRunCreditSaturatesAtTheCashLimit) {
    startKeeper(world());
    // Only 50 below the limit, so adding 200 would overflow by 150. The credit has to stop at the
    // limit, since a wrapped sum would turn into a large debt.
    game::sharedGameData().Cash = INT32_MAX - 50;
    game::runFirstRun(game::sharedGameData());
    EXPECT_EQ(game::sharedGameData().Cash, INT32_MAX);
}

// The digit stands after "Bus" in the per-bus keys but at the end in the ownership key. The
// first-run tests spell such keys out as plain text, so a change to these builders must keep the
// same spelling or values already stored would no longer be found.
TEST(PrefKeys, PerBusKeysCarryTheBusDigit) {
    EXPECT_EQ(game::keys::busKey(game::keys::kSpeed, 2), "Bus2Speed");
    EXPECT_EQ(game::keys::busPaintGreenKey(1), "Bus1PaintGreen");
    EXPECT_EQ(game::keys::busRimPartsKey(0), "Bus0RimParts");
    EXPECT_EQ(game::keys::busesOwnKey(3), "BusesOwn3");
}
