// A new player's way through the real menu scenes: name, garage, a bought
// bus, the city level choice and the showroom, into the level.
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_fixture.h"
#include "scenes/scene_registry.h"

namespace {
namespace keys = game::keys;

class MenuFlowTest : public MenuTest {
protected:
    // An active object by "Root/child/path"; a failure when there is none.
    engine::Object* found(const std::string& path) {
        const auto slash = path.find('/');
        engine::Object* o = world().find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
        if (!o) ADD_FAILURE() << "no active " << path;
        return o;
    }
    template <class C>
    C* part(const std::string& path) {
        engine::Object* o = found(path);
        return o ? o->get<C>() : nullptr;
    }
    bool shown(const std::string& name) { return world().find(name) != nullptr; }
    void press(const std::string& path) {
        if (auto* b = part<engine::Button>(path)) b->click();
        run(0.05);
    }
};

TEST_F(MenuFlowTest, NewPlayerTypesANameUpgradesBuysABusAndDrivesIt) {
    store().setInt(keys::SavedFirstRun, 0);
    scenes::registerAll(world(), {});
    ASSERT_TRUE(scenes::start(world(), {}));
    run(10.2);
    ASSERT_EQ(world().sceneName(), "MainMenu");
    run(0.7);

    // The name panel opened by itself.
    ASSERT_TRUE(shown("NamePanel"));
    // Typed straight away: the field has the keyboard once the panel is open.
    auto* name = part<engine::InputField>("NamePanel/Frame/Content/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->focused);
    world().system<engine::ui::UiEvents>().typed("Ada");
    run(0.05);
    EXPECT_EQ(name->text, "Ada");
    press("NamePanel/Frame/Content/SaveNamebtn");
    EXPECT_EQ(record().PlayerName, "Ada");
    EXPECT_EQ(game::parseGameData(store().getString(keys::GameData)).record->PlayerName, "Ada");
    run(0.7);
    EXPECT_FALSE(shown("NamePanel"));

    // The garage: too little cash, then enough.
    press("MainMenuCanvas/Bar/GarageButton");
    ASSERT_TRUE(shown("GaragePanel0"));
    const std::string engineRow = "GaragePanel0/Background/EngineParts/";
    press(engineRow + "Engine0");
    EXPECT_TRUE(shown("InsufficientCash"));
    EXPECT_EQ(store().getInt(keys::busSpeedKey(0)), 45);
    record().Cash = 600;
    press(engineRow + "Engine0");
    EXPECT_EQ(store().getInt(keys::busSpeedKey(0)), 47);
    auto* slider = part<engine::Slider>(engineRow + "SpeedSlider");
    auto* cash = part<engine::Text>("MainMenuCanvas/Cashbtn/Cash");
    ASSERT_TRUE(slider && cash);
    EXPECT_FLOAT_EQ(slider->value(), 47.f);
    EXPECT_EQ(cash->text, "100");

    // Bus 1 bought in its panel.
    press("MainMenuCanvas/NextBus");
    ASSERT_TRUE(shown("GaragePanel1"));
    record().Cash = 2500;
    press("GaragePanel1/Buybutton");
    EXPECT_EQ(store().getInt(keys::busesOwnKey(1)), 1);
    press("MainMenuCanvas/Back");

    // City: only the first level is open.
    press("MainMenuCanvas/Bar/PlayButton");
    run(1.3);
    press("CityButton");
    ASSERT_EQ(world().sceneName(), "LevelSelection");
    auto* first = part<engine::Button>("Level1");
    auto* second = part<engine::Button>("Level2");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->interactable);
    EXPECT_FALSE(second->interactable);
    press("Level1");
    ASSERT_EQ(world().sceneName(), "BusSelection");

    // The showroom: bus 0 and the newly bought bus 1 can be driven, bus 2 not.
    EXPECT_TRUE(shown("PlayButton"));
    press("BusSelectionCanvas/NextBus");
    EXPECT_TRUE(shown("PlayButton"));
    press("BusSelectionCanvas/NextBus");
    EXPECT_FALSE(shown("PlayButton"));
    press("BusSelectionCanvas/PreviousBus");
    press("PlayButton");
    EXPECT_EQ(world().sceneName(), "Loading");
    run(2.5);
    EXPECT_EQ(world().sceneName(), "GamePlay");
    EXPECT_EQ(game::GameManager::instance->BusSelected, 1);
}

}  // namespace
