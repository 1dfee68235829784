// The garage reaches the screen that holds the cash only through CashDesk:
// a recording desk stands in for the main menu here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"
#include "game/garage/cash_desk.h"
#include "game/garage/garage_panel.h"
#include "support/fresh_run.h"

namespace {

class RecordedDesk : public game::CashDesk {
public:
    std::vector<std::string> heard;

    // Claiming the shared instance is how the panels reach this desk, so adding it to the world is
    // enough.
    void awake() override { instance.claim(*this); }
    void ShowCash() override { heard.push_back("show cash"); }
    void InsufficientCashShow() override { heard.push_back("insufficient"); }
    void deduction(int cost) override {
        heard.push_back("debit " + std::to_string(cost));
        // Takes the money as well as noting the call, so the cash checked after a purchase at the
        // desk is what this line left.
        game::sharedGameData().Cash -= cost;
    }
};

class CashDeskTest : public FreshRunTest {};

}  // namespace

TEST_F(CashDeskTest, PurchasesGoThroughTheDeskAndWithoutOneKeepTheRecordThemselves) {
    const struct {
        const char* label;
        bool desk;
        int cash;
        std::vector<std::string> want;
        int cashAfter;
    } cases[] = {
        {"a bus bought at the desk", true, 5000, {"debit 5000"}, 0},
        {"a bus too dear at the desk", true, 4999, {"insufficient"}, 4999},
        {"a bus bought with no desk on screen", false, 6000, {}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh world; otherwise the desk of the earlier cases would still stand
        // in the one without a desk. gtest's own SetUp and TearDown close the pairs at either end.
        TearDown();
        SetUp();
        RecordedDesk* desk = c.desk ? &world().create("Desk").add<RecordedDesk>() : nullptr;
        auto& panel = world().create("Panel").add<game::GaragePanel2>();
        game::sharedGameData().Cash = c.cash;
        panel.BuyBus(5000);
        if (desk) {
            EXPECT_EQ(desk->heard, c.want);
        }
        EXPECT_EQ(game::sharedGameData().Cash, c.cashAfter);
        // Cash that moved means a sale: 5000 to 0 expects the bus owned, 4999 unchanged expects it
        // not.
        EXPECT_EQ(engine::prefs().getInt(game::keys::busesOwnKey(2)), c.cashAfter != c.cash ? 1 : 0);
    }
}

TEST_F(CashDeskTest, ARimBoughtAtTheDeskShowsTheNewCash) {
    auto& desk = world().create("Desk").add<RecordedDesk>();
    auto& panel = world().create("Panel").add<game::GaragePanel1>();
    // Exactly the price, which is enough and leaves 0. The desk hears no debit, so the panel takes
    // the money itself and only asks for the new figure to be shown.
    game::sharedGameData().Cash = 300;
    panel.UpgradeRim(300);
    EXPECT_EQ(desk.heard, std::vector<std::string>{"show cash"});
    EXPECT_EQ(game::sharedGameData().Cash, 0);
}
