// The showroom: bus 0 first, bounds 0 and 3 (the arrow that way dimmed), a
// play button only for an owned bus.
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/garage/bus_selection_handler.h"
#include "game/menus/menu_fixture.h"

namespace {

class ShowroomTest : public MenuTest {
protected:
    // Buses and play buttons are paired by index. The buttons start hidden and the buses are left
    // as created, so what is shown later is the handler's doing. The caller still has to run the
    // world, and sets anything the handler needs at its start before that.
    game::BusSelectionHandler& showroom(int models) {
        director_ = &world().create("GameManager").add<game::GameManager>();
        auto& h = world().create("BusSelectionHandler").add<game::BusSelectionHandler>();
        for (int i = 0; i < models; ++i) {
            h.bus.emplace_back(world().create("Bus" + std::to_string(i)));
            engine::Object& play = world().create("Play" + std::to_string(i));
            play.setActive(false);
            h.PlayButton.emplace_back(play);
        }
        return h;
    }
    // Which models and play buttons are shown.
    static std::vector<int> shown(const std::vector<engine::Ref<engine::Object>>& objects) {
        std::vector<int> out;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->activeSelf()) out.push_back(int(i));
        }
        return out;
    }
    game::GameManager* director_ = nullptr;
};

TEST_F(ShowroomTest, OpensOnBusZeroAndShowsPlayOnlyForOwnedBuses) {
    store().setInt(game::keys::busesOwnKey(0), 1);
    store().setInt(game::keys::busesOwnKey(2), 1);
    auto& h = showroom(4);
    // Set before the first run, so the 0 expected below can only come from the handler opening.
    director_->BusSelected = 3;  // what the main menu left in view
    run(0.1);
    EXPECT_EQ(director_->BusSelected, 0);

    const std::vector<std::vector<int>> playShown{{0}, {}, {2}, {}};
    for (int bus = 0; bus < 4; ++bus) {
        SCOPED_TRACE("bus " + std::to_string(bus));
        EXPECT_EQ(director_->BusSelected, bus);
        EXPECT_EQ(shown(h.bus), (std::vector<int>{bus}));
        EXPECT_EQ(shown(h.PlayButton), playShown[size_t(bus)]);
        // Steps on after the checks, so each turn sees the bus of its own number; the step after
        // bus 3 is not checked here.
        h.NextBus();
    }
}

TEST_F(ShowroomTest, BoundsAreZeroAndThreeWhateverTheModels) {
    // Six models, more than the bounds allow: eight steps limited only by the list would end at 5,
    // not 3.
    auto& h = showroom(6);
    run(0.1);
    h.PreviousBus();
    EXPECT_EQ(director_->BusSelected, 0);
    for (int i = 0; i < 8; ++i) h.NextBus();
    EXPECT_EQ(director_->BusSelected, 3);
    EXPECT_EQ(shown(h.bus), (std::vector<int>{3}));
}

}  // namespace

namespace {
TEST_F(ShowroomTest, TheArrowsAreDimmedWhereThereIsNoBusFurther) {
    auto& h = showroom(4);
    // Both arrows are assigned before the first run, so their state at bus 0 is checked as the
    // showroom opens. The other tests leave them unset.
    h.PreviousArrow = world().create("Previous").add<engine::Button>();
    h.NextArrow = world().create("Next").add<engine::Button>();
    run(0.1);
    // Previous first, then next, one pair per bus.
    const std::vector<std::pair<bool, bool>> dimmed{{true, false}, {false, false}, {false, false}, {false, true}};
    for (int bus = 0; bus < 4; ++bus) {
        SCOPED_TRACE("bus " + std::to_string(bus));
        EXPECT_EQ(h.PreviousArrow->dimmed, dimmed[size_t(bus)].first);
        EXPECT_EQ(h.NextArrow->dimmed, dimmed[size_t(bus)].second);
        h.NextBus();
    }
}
}  // namespace
