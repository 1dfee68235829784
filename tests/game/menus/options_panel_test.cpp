// The options panel as the scene builds it: every row of both pages
// reachable by the keyboard and pad highlight, the hidden page never, and the pad buttons
// chosen on the CONTROLS page driving at once.
#include <deque>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "engine/input/input_routing.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_events.h"
#include "game/menus/menu_fixture.h"
#include "game/options/options_panel.h"
#include "scenes/options_panel.h"

namespace {

void buttonsUnder(const engine::Object& o, std::set<std::string>& out) {
    if (o.get<engine::Button>()) out.insert(o.name());
    for (const engine::Object* c : o.children()) buttonsUnder(*c, out);
}

class OptionsPanelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        saved_ = engine::currentSettings();
        engine::currentSettings() = {};
        panel_ = &scenes::buildOptionsPanel(world(), false);
        frames(1);
        panel_->Open();
        frames(1);
    }
    void TearDown() override {
        engine::currentSettings() = saved_;
        MenuTest::TearDown();
    }
    // Every button the highlight can reach from where it starts (the top
    // left), moving up, down, left and right: a search over the moves, each
    // path replayed from the start since the highlight cannot be placed.
    std::set<std::string> reachable() {
        auto& ui = world().system<engine::ui::UiEvents>();
        const engine::Vec2 moves[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        auto follow = [&](const std::vector<engine::Vec2>& path) -> std::string {
            ui.sceneUnloading();  // lets the highlight go, as a new scene does
            ui.navigate({0, 0});
            for (engine::Vec2 m : path) ui.navigate(m);
            frames(1);
            return ui.highlighted() ? ui.highlighted()->object().name() : "";
        };
        std::map<std::string, std::vector<engine::Vec2>> paths{{follow({}), {}}};
        std::deque<std::string> todo{paths.begin()->first};
        while (!todo.empty()) {
            const auto path = paths[todo.front()];
            todo.pop_front();
            for (engine::Vec2 m : moves) {
                auto next = path;
                next.push_back(m);
                const std::string at = follow(next);
                if (!at.empty() && paths.emplace(at, next).second) todo.push_back(at);
            }
        }
        std::set<std::string> out;
        for (const auto& [name, path] : paths) out.insert(name);
        return out;
    }
    engine::Settings saved_;
    game::OptionsPanel* panel_ = nullptr;
};

TEST_F(OptionsPanelTest, TheHighlightReachesEveryRowOfTheShownPageAndNoneOfTheOther) {
    for (bool controls : {false, true}) {
        SCOPED_TRACE(controls ? "CONTROLS" : "GENERAL");
        if (controls) panel_->ShowControls();
        else panel_->ShowGeneral();
        frames(1);
        std::set<std::string> shown, hidden;
        buttonsUnder(controls ? *panel_->ControlsPage : *panel_->GeneralPage, shown);
        buttonsUnder(controls ? *panel_->GeneralPage : *panel_->ControlsPage, hidden);
        shown.insert({"GeneralTab", "ControlsTab", "Close"});
        ASSERT_TRUE(shown.contains(controls ? "PadHorn" : "Vsync"));
        const std::set<std::string> seen = reachable();
        for (const auto& name : shown) EXPECT_TRUE(seen.contains(name)) << name << " never highlighted";
        for (const auto& name : hidden) EXPECT_FALSE(seen.contains(name)) << name << " highlighted on the hidden page";
    }
}

TEST_F(OptionsPanelTest, APadButtonChosenOnThePanelDrivesAndOneTakenIsRefused) {
    engine::InputRouter& input = engine::input(world());
    const int horn = 6;  // in the options' order of the driving actions
    ASSERT_EQ(engine::drivingActions()[horn], engine::Action::Horn);
    panel_->ShowControls();
    struct Case {
        const char* button;
        const char* shown;     // on the horn's row afterwards
        const char* message;
    };
    const Case cases[] = {
        {"rightshoulder", "RIGHT SHOULDER", "HORN is now RIGHT SHOULDER on the pad"},
        {"x", "RIGHT SHOULDER", "X is taken by ENGINE ON/OFF: pick another button"},
        {"a", "RIGHT SHOULDER", "A is taken by CONFIRM: pick another button"},
        {"b", "RIGHT SHOULDER", ""},  // B goes back: the button stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        panel_->RebindPad(horn);
        EXPECT_EQ(panel_->PadValues[horn]->text, "...");
        // The next button pressed is the choice and does nothing else.
        input.beginPoll();
        input.routePadButton(engine::padButtonFromName(c.button), true);
        EXPECT_FALSE(input.state().held(engine::Action::Back));
        input.routePadButton(engine::padButtonFromName(c.button), false);
        frames(1);
        EXPECT_EQ(panel_->PadValues[horn]->text, c.shown);
        EXPECT_EQ(panel_->Message->text, c.message);
    }
    input.beginPoll();
    input.routePadButton(engine::padButtonFromName("rightshoulder"), true);
    EXPECT_TRUE(input.state().held(engine::Action::Horn));
    input.routePadButton(engine::padButtonFromName("rightshoulder"), false);
    input.routePadButton(engine::padButtonFromName("leftshoulder"), true);
    EXPECT_FALSE(input.state().held(engine::Action::Horn));

    panel_->ResetPad();
    EXPECT_EQ(panel_->PadValues[horn]->text, "LEFT SHOULDER");
    EXPECT_EQ(engine::currentSettings().keys.padButton(engine::Action::Horn),
              engine::actionInfo(engine::Action::Horn).padButton);
    // The keys are not the pad's to reset.
    EXPECT_EQ(engine::currentSettings().keys.keys(engine::Action::Horn), engine::actionInfo(engine::Action::Horn).keys);
}

}  // namespace
