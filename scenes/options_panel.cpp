/*
 * Builds the options pop-up from the menu widgets and ties it to its controller. Two pages share
 * the content group: sound, window and graphics rows on one, key and pad bindings on the other,
 * filled by helpers that place a caption beside its control. A click calls a method of the
 * controller, and the value texts, sliders and pages made here are stored in its fields so that it
 * can reach them. The controller has to exist before the buttons and outlive them, because their
 * handlers hold its plain address. A running y sets the rows of each column, and where it ends
 * decides the place of the message line.
 */
#include "scenes/options_panel.h"

#include <string>

#include "engine/core/wired.h"
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/slider.h"
#include "game/core/popup.h"
#include "game/options/options_panel.h"
#include "scenes/menus/menu_widgets.h"

using engine::lang::N_;

namespace scenes {
namespace {
using engine::Vec2;
namespace m = menus;
namespace palette = menus::palette;

// Half the frame is 480 by 320. With columns 440 wide, the left one spans -460 to -20 and the
// right one 20 to 460, which leaves 20 at each side and 40 between them.
constexpr Vec2 kFrame{960.f, 640.f};
constexpr float kLeft = -240.f;   // centre of the left column
constexpr float kRight = 240.f;   // centre of the right column
constexpr float kColumn = 440.f;  // column width
constexpr float kTop = 198.f;     // the pages' first line, below the page buttons

// The button needs a child named "Label" that carries a Text. Both lookups are dereferenced at
// once, so renaming that child breaks the value rows and the page buttons.
engine::Text& valueText(engine::Button& b) { return *b.object().findChild("Label")->get<engine::Text>(); }

void heading(engine::Object& parent, const std::string& name, const std::string& text, float x, float y) {
    m::label(parent, name, text, {x, y}, {kColumn, 36.f}, 24, palette::kYellow, true, engine::TextAlign::Left);
}

// The caption takes the left 200 of its column: at kLeft its centre is -360 and it spans -460 to
// -260, flush with the headings.
void rowLabel(engine::Object& parent, const std::string& name, const std::string& text, float x, float y) {
    m::label(parent, name, text, {x - kColumn / 2.f + 100.f, y}, {200.f, 40.f}, 21, palette::kText, true,
             engine::TextAlign::Left);
}

// A row whose value button steps through its choices.
engine::Text& choiceRow(engine::Object& parent, const std::string& name, const std::string& caption, float x, float y,
                        std::function<void()> onClick, float height = 44.f) {
    rowLabel(parent, name + "Label", caption, x, y);
    // The button fills the right half of the column, x to x + 220, 20 clear of the caption. Its
    // label is returned for the caller to store in the controller.
    return valueText(m::button(parent, name, {"-", "", palette::kBlue, 21}, {x + 110.f, y}, {220.f, height},
                               std::move(onClick)));
}

// MUSIC  [-] ====== [+]  80%
void volumeRow(engine::Object& parent, const std::string& name, const std::string& caption, float y,
               game::OptionsPanel* panel, void (game::OptionsPanel::*down)(), void (game::OptionsPanel::*up)(),
               engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& value) {
    // The member pointers let one function serve both music and effects. `slider` and `value` are
    // references to the controller's own fields, filled in as the row is built.
    rowLabel(parent, name + "Label", caption, kLeft, y);
    m::button(parent, name + "Down", {"", "arrow_left", palette::kBlue}, {kLeft - 20.f, y}, {44.f, 44.f},
              [panel, down] { (panel->*down)(); });
    engine::Object& bar = m::group(parent, name + "Slider", {kLeft + 60.f, y}, {100.f, 16.f});
    auto& s = bar.add<engine::Slider>();
    s.fillColor = palette::kGreen;
    slider = s;
    m::button(parent, name + "Up", {"", "arrow_right", palette::kBlue}, {kLeft + 140.f, y}, {44.f, 44.f},
              [panel, up] { (panel->*up)(); });
    value = m::label(parent, name + "Value", "", {kLeft + 200.f, y}, {76.f, 40.f}, 20, palette::kDim, true);
}
}  // namespace

game::OptionsPanel& buildOptionsPanel(engine::World& world, bool animated) {
    m::Popup p = m::popup(world, "OptionsPanel", N_("OPTIONS"), kFrame);
    p.panel->get<engine::Canvas>()->sortOrder = 20;  // above the menus' pop-ups and the pause panel
    p.panel->add<engine::ui::FocusScope>();          // the keyboard and pad stay on its buttons
    // The controller stays awake while its panel is hidden.
    auto& panel = world.create("Options").add<game::OptionsPanel>();
    // The click handlers run after this function has returned, so they copy this pointer rather
    // than capture the local reference.
    game::OptionsPanel* o = &panel;
    panel.Panel = *p.panel;
    engine::checkWired("OptionsPanel", {{"Panel", game::popup::wired(panel.Panel)}});
    panel.Animated = animated;
    // A child of the frame, not of the content: it grows with the frame and stays in reach on both
    // pages.
    m::button(*p.frame, "Close", {"", "close", palette::kRed}, {kFrame.x / 2.f - 40.f, kFrame.y / 2.f - 34.f},
              {56.f, 56.f}, [o] { o->Close(); });

    engine::Object& c = *p.content;
    // Two pages, chosen by the buttons along the top: GENERAL (sound, window,
    // graphics) and CONTROLS (the keys and the pad buttons).
    auto& generalTab = m::button(c, "GeneralTab", {N_("GENERAL"), "", palette::kGrey, 22}, {-120.f, kTop + 46.f},
                                 {220.f, 44.f}, [o] { o->ShowGeneral(); });
    auto& controlsTab = m::button(c, "ControlsTab", {N_("CONTROLS"), "", palette::kGrey, 22}, {120.f, kTop + 46.f},
                                  {220.f, 44.f}, [o] { o->ShowControls(); });
    panel.GeneralTab = valueText(generalTab);
    panel.ControlsTab = valueText(controlsTab);
    panel.TabShown = palette::kYellow;
    panel.TabHidden = palette::kDim;
    // Both pages cover the same area, so just one of them may be active at a time.
    engine::Object& general = m::group(c, "GeneralPage", {0.f, 0.f}, {kFrame.x, kFrame.y});
    engine::Object& controls = m::group(c, "ControlsPage", {0.f, 0.f}, {kFrame.x, kFrame.y});
    panel.GeneralPage = general;
    panel.ControlsPage = controls;

    // `y -= step` moves down first and passes the new value: the heading is at 198, music at 150,
    // effects at 102. C++ leaves the order of function arguments open, so no other argument of
    // such a call may read y.
    float y = kTop;
    heading(general, "SoundHeading", N_("SOUND"), kLeft, y);
    volumeRow(general, "Music", N_("MUSIC"), y -= 48.f, o, &game::OptionsPanel::MusicDown, &game::OptionsPanel::MusicUp,
              panel.MusicSlider, panel.MusicValue);
    volumeRow(general, "Effects", N_("EFFECTS"), y -= 48.f, o, &game::OptionsPanel::EffectsDown,
              &game::OptionsPanel::EffectsUp, panel.EffectsSlider, panel.EffectsValue);
    heading(general, "WindowHeading", N_("WINDOW"), kLeft, y -= 64.f);
    panel.FullscreenValue =
        choiceRow(general, "Fullscreen", N_("FULLSCREEN"), kLeft, y -= 48.f, [o] { o->ToggleFullscreen(); });
    panel.VsyncValue = choiceRow(general, "Vsync", N_("VSYNC"), kLeft, y -= 48.f, [o] { o->ToggleVsync(); });
    panel.WindowValue = choiceRow(general, "WindowSize", N_("SIZE"), kLeft, y -= 48.f, [o] { o->NextWindowSize(); });
    panel.LanguageValue = choiceRow(general, "Language", N_("LANGUAGE"), kLeft, y -= 64.f, [o] { o->NextLanguage(); });
    // The graphics choice sits on its heading's line; the rows below show
    // what it draws, and changing one of them makes it CUSTOM.
    y = kTop;
    heading(general, "GraphicsHeading", N_("GRAPHICS"), kRight, y);
    // Built without choiceRow because the heading already serves as its caption; the button has
    // the same place and size as the value buttons below it.
    panel.GraphicsValue = valueText(m::button(general, "Graphics", {"-", "", palette::kBlue, 21}, {kRight + 110.f, y},
                                              {220.f, 44.f}, [o] { o->NextGraphics(); }));
    panel.ShadowsValue = choiceRow(general, "Shadows", N_("SHADOWS"), kRight, y -= 48.f, [o] { o->ToggleShadows(); });
    panel.AntiAliasingValue =
        choiceRow(general, "AntiAliasing", N_("SMOOTH EDGES"), kRight, y -= 48.f, [o] { o->NextAntiAliasing(); });
    panel.MirrorValue =
        choiceRow(general, "MirrorRefresh", N_("MIRRORS"), kRight, y -= 48.f, [o] { o->NextMirrorRefresh(); });
    panel.ResolutionValue =
        choiceRow(general, "Resolution", N_("RESOLUTION"), kRight, y -= 48.f, [o] { o->NextResolution(); });

    // Rows 38 high at a step of 40 leave a gap of 2. Nine rows end at -162, the reset button is at
    // -206 and the message at -250. Ten rows put the message at -290, still inside the page;
    // eleven put it at -330, past the lower edge at -320.
    constexpr float kStep = 40.f;  // nine rows a column: a little closer
    const auto actions = engine::drivingActions();
    y = kTop;
    heading(controls, "KeysHeading", N_("DRIVING KEYS"), kLeft, y);
    for (size_t i = 0; i < actions.size(); ++i) {
        // Copied into the handler, so each button keeps its own index. KeyValues is filled in the
        // same order, so entry i is the text of the action that RebindKey(i) is given.
        const int action = int(i);
        const std::string name(engine::actionInfo(actions[i]).name);
        panel.KeyValues.push_back(choiceRow(controls, "Key" + name, game::OptionsPanel::actionTitle(name), kLeft,
                                            y -= kStep, [o, action] { o->RebindKey(action); }, 38.f));
    }
    m::button(controls, "ResetKeys", {N_("RESET KEYS"), "", palette::kGrey, 20}, {kLeft + 110.f, y -= 44.f}, {220.f, 38.f},
              [o] { o->ResetKeys(); });
    y = kTop;
    heading(controls, "PadHeading", N_("PAD BUTTONS"), kRight, y);
    for (size_t i = 0; i < actions.size(); ++i) {
        const int action = int(i);
        const std::string name(engine::actionInfo(actions[i]).name);
        // The same list from the same top, so an action's pad button stands level with its key,
        // and the index means the same action in both columns.
        panel.PadValues.push_back(choiceRow(controls, "Pad" + name, game::OptionsPanel::actionTitle(name), kRight,
                                            y -= kStep, [o, action] { o->RebindPad(action); }, 38.f));
    }
    m::button(controls, "ResetPad", {N_("RESET PAD"), "", palette::kGrey, 20}, {kRight + 110.f, y -= 44.f}, {220.f, 38.f},
              [o] { o->ResetPad(); });
    // Reads y after the reset button has moved it, so both share a line. The hint spans 18 to 230
    // and the button starts at 240.
    m::label(controls, "PadHint", N_("Sticks and triggers steer and drive too"), {kRight - 116.f, y}, {212.f, 40.f}, 15,
             palette::kDim);
    // Placed on the content rather than on a page, so switching pages does not hide it. Its height
    // follows from the y left by the pad column.
    panel.Message = m::label(c, "Message", "", {0.f, y - 44.f}, {kFrame.x - 80.f, 40.f}, 19, palette::kDim);
    // The opening state is set by hand: GENERAL shown, CONTROLS hidden. The two colours must match
    // TabShown and TabHidden above.
    controls.setActive(false);
    panel.ControlsTab->color = palette::kDim;
    panel.GeneralTab->color = palette::kYellow;
    return panel;
}

}  // namespace scenes
