/*
 * Makes a level's pause, SOS, win and lose panels and leaves them hidden. A shared helper builds
 * the shell (backdrop, frame, header), then one function per panel fills the frame with figures
 * and buttons. Results go out two ways: button pointers into the HUD's `Buttons`, and the panel
 * roots, frames and texts into the `UIManager`. Clicks travel back through lambdas that hold a raw
 * pointer to that manager, so it must outlive the panels. The wiring check comes after all four
 * builders, since it looks at fields they fill.
 */
#include "scenes/gameplay/level_panels.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/wired.h"
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect.h"
#include "engine/ui/row_layout.h"
#include "game/level_ui/ui_manager.h"
#include "game/options/options_panel.h"
#include "scenes/menus/menu_widgets.h"
#include "scenes/options_panel.h"

using engine::lang::N_;

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace palette = menus::palette;

// Levels of the frame's content are worked out from this, so a taller header pushes down the pause
// buttons and the lose reason, but not the rows placed at fixed heights.
constexpr float kHeaderHeight = 76.f;
constexpr Vec2 kWideButton{320.f, 64.f};
constexpr Vec2 kRowButton{280.f, 62.f};
constexpr Color kRowBand = Color::rgb(255, 255, 255, 16);

// Works on its own copy, so the shared palette colour keeps its alpha.
Color opaque(Color c) {
    c.a = 1.f;
    return c;
}

// What a builder needs from the shell: `root` to show or hide the whole panel, `frame` as parent
// for its content. Positions in the frame count from its centre with y up, so a 480 high frame has
// its top at 240.
struct Panel {
    Object* root = nullptr;
    Object* frame = nullptr;
    float top = 0.f;  // the frame's top edge, from its centre
};

// A canvas over the HUD with the dimmed backdrop, and the frame with its header band.
Panel levelPanel(engine::World& world, const std::string& name, Vec2 size, Color band, Color titleColor,
                 const std::string& title, const std::string& icon) {
    Panel p;
    Object& root = menus::canvasRoot(world, name, 10);
    root.add<engine::Image>().color = palette::kShade;  // takes the clicks meant for the HUD
    // While open, the keyboard and pad move among this panel's buttons only.
    root.add<engine::ui::FocusScope>();
    Object& frame = menus::group(root, "Frame", {0.f, 0.f}, size);
    frame.add<engine::Image>().color = opaque(palette::kPanel);
    // Activating the root alone shows just the backdrop; whoever opens the panel must also scale
    // the frame up.
    frame.setLocalScale(0.f);
    p.top = size.y / 2.f;
    // Centred half a header below the top edge: for a 480 high frame, 240 - 38 = 202, so the band
    // ends flush with the frame.
    Object& header = menus::group(frame, "Header", {0.f, p.top - kHeaderHeight / 2.f}, {size.x, kHeaderHeight});
    header.add<engine::Image>().color = band;
    menus::image(header, "Icon", {-size.x / 2.f + 48.f, 0.f}, {48.f, 48.f}, titleColor, icon);
    // Being 200 narrower than the frame leaves 100 free at both ends, which clears the icon: that
    // one covers 24 to 72 from the left edge.
    menus::label(header, "Title", title, {0.f, 0.f}, {size.x - 200.f, 64.f}, 38, titleColor, true);
    root.setActive(false);
    p.root = &root;
    p.frame = &frame;
    return p;
}

// A figure of a result: caption on the left, value on the right, on a faint band.
// `name` names the row's objects; `caption` is what it reads.
engine::Text& figureRow(Object& parent, const std::string& name, const char* caption, float y) {
    // The band spans -280 to 280, the caption -260 to 20 and the value 10 to 250. The two boxes
    // overlap by 10, which does not show while texts are short, as they are aligned to opposite
    // ends.
    menus::image(parent, name + "Band", {0.f, y}, {560.f, 36.f}, kRowBand);
    menus::label(parent, name + "Caption", caption, {-120.f, y}, {280.f, 36.f}, 24, palette::kDim, false,
                 engine::TextAlign::Left);
    // The value is returned so that the caller can keep it in the manager; it reads 0 until
    // someone sets it.
    return menus::label(parent, name + "Value", "0", {130.f, y}, {240.f, 36.f}, 26, palette::kText, true,
                        engine::TextAlign::Right);
}

// One button of a table. `out` is where the loop stores the pointer to the button it made, and it
// is written without a null check, so an entry must supply an address.
struct Item {
    const char* name;
    const char* text;
    const char* icon;
    Color color;
    std::function<void()> onClick;
    engine::Button** out;
};

// Lays the buttons out from a table, so that the frame's height and the positions follow from the
// number of entries.
void buildPause(engine::World& world, game::UIManager& ui, Hud::Buttons& B) {
    game::UIManager* u = &ui;
    // Over the pause panel time all but stands still: the options show at once.
    game::OptionsPanel* o = &buildOptionsPanel(world, false);
    // The options button has no place in `Buttons`, but the loop writes through `out` for all
    // entries; this local takes the pointer and is then dropped.
    engine::Button* optionsButton = nullptr;
    // One column; another entry here makes the frame taller by one row.
    const std::vector<Item> items{
        {"Resume", N_("RESUME"), "play", palette::kGreen, [u] { u->ClosePause(); }, &B.resume},
        {"Restart", N_("RESTART"), "restart", palette::kBlue, [u] { u->Restart(); }, &B.pauseRestart},
        {"Options", N_("OPTIONS"), "gear", palette::kBlue, [o] { o->Open(); }, &optionsButton},
        {"MainMenu", N_("MAIN MENU"), "home", palette::kBlue, [u] { u->MainMenu(); }, &B.pauseMainMenu},
    };
    constexpr float kStep = 80.f;
    // Four entries give 76 + 40 + 4 * 80 = 436; the 40 is a margin of 20 above and below the rows.
    const Vec2 size{460.f, kHeaderHeight + 40.f + kStep * float(items.size())};
    Panel p = levelPanel(world, "PausePanel", size, palette::kPanelEdge, palette::kNight, N_("Paused"), "pause");
    // Centre of the first row: 218 - 76 - 20 - 40 = 82. The others follow at 2, -78 and -158, and
    // the last button ends 28 above the frame's bottom edge.
    float y = p.top - kHeaderHeight - 20.f - kStep / 2.f;
    for (const Item& it : items) {
        *it.out = &menus::button(*p.frame, it.name, {it.text, it.icon, it.color, 26}, {0.f, y}, kWideButton, it.onClick);
        y -= kStep;
    }
    ui.PausePanel = *p.root;
    ui.PauseFrame = *p.frame;
}

// Two figures, a two by two grid of buttons and a note. Besides the panel itself, the manager gets
// the four buttons.
void buildSos(engine::World& world, game::UIManager& ui, Hud::Buttons& B) {
    game::UIManager* u = &ui;
    const Vec2 size{660.f, 480.f};
    Panel p = levelPanel(world, "SoSPanel", size, palette::kPanelEdge, palette::kNight, N_("SOS"), "sos");
    Object& frame = *p.frame;
    ui.RefuelText = figureRow(frame, "Refuel price", N_("Refuel price"), 125.f);
    ui.CashText = figureRow(frame, "Your cash", N_("Your cash"), 83.f);
    // The order decides the place in the grid: Back and Respawn on top, Refuel and Quit below.
    // Back and Respawn close the panel from here; Refuel and Quit leave that to the manager's own
    // methods.
    const Item items[4] = {
        {"Back", N_("BACK"), "arrow_left", palette::kBlue, [u] { u->CloseSOS(); }, &B.sosBack},
        {"Respawn", N_("RESPAWN"), "restart", palette::kBlue,
         [u] {
             u->ResetPosition();
             u->CloseSOS();
         },
         &B.sosRespawn},
        {"Refuel", N_("REFUEL"), "fuel", palette::kGreen, [u] { u->Refuel(); }, &B.sosRefuel},
        {"Quit", N_("QUIT"), "close", palette::kRed, [u] { u->Lose(); }, &B.sosQuit},
    };
    for (int i = 0; i < 4; ++i) {
        const Item& it = items[i];
        // Even entries go left and the first two on top, so entry 2 lands at (-150, -85). Buttons
        // of 280 by 62 then stand 20 apart sideways and 23 apart in height.
        const Vec2 at{i % 2 == 0 ? -150.f : 150.f, i < 2 ? 0.f : -85.f};
        *it.out = &menus::button(frame, it.name, {it.text, it.icon, it.color, 26}, at, kRowButton, it.onClick);
    }
    // Text alone: nothing in this function applies the locks, so a change of that rule needs a
    // change of this wording too.
    menus::label(frame, "Note",
                 N_("An empty tank locks Back and Respawn; cash below the price locks all but Quit, for the rest of "
                 "the level."),
                 {0.f, -170.f}, {600.f, 56.f}, 20, palette::kDim);
    // These dereference pointers the loop above has just filled, so they must stay below it.
    ui.SOSBack = *B.sosBack;
    ui.SOSRespawn = *B.sosRespawn;
    ui.SOSRefuel = *B.sosRefuel;
    ui.SOSQuit = *B.sosQuit;
    ui.SoSPanel = *p.root;
    ui.SoSFrame = *p.frame;
}

// Stars, five figures and a row of exits. The order in which the frame's children are created
// matters here, as they are known by index.
void buildWin(engine::World& world, game::UIManager& ui, Hud::Buttons& B) {
    game::UIManager* u = &ui;
    const Vec2 size{680.f, 520.f};
    Panel p = levelPanel(world, "WinPanel", size, palette::kGreen, palette::kText, N_("Level Complete"), "trophy");
    Object& frame = *p.frame;
    // Children 0 header, 1 figures, 2 the next-level button (hidden where there is none).
    Object& figures = menus::group(frame, "Figures", {0.f, 0.f}, {560.f, 300.f});
    // Without this, building again for the same manager would append three more stars to the old
    // ones.
    ui.WinStars.clear();
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-90.f + 90.f * float(i), 142.f};
        // A star is a dim image with a bright one of the same size on top. The manager gets the
        // bright child, left to right, and lights a star by activating it.
        engine::Image& unlit = menus::image(figures, "Star" + std::to_string(i), at, {76.f, 76.f},
                                            Color::rgb(70, 82, 110), "star");
        Object& lit = menus::image(unlit.object(), "Lit", {0.f, 0.f}, {76.f, 76.f}, palette::kYellow, "star").object();
        lit.setActive(false);
        ui.WinStars.emplace_back(lit);
    }
    ui.EarningText = figureRow(figures, "Earning", N_("Earning"), 70.f);
    // The manager's `HappinessText` is the row that reads "Multiplier"; the lose panel pairs them
    // the same way.
    ui.HappinessText = figureRow(figures, "Multiplier", N_("Multiplier"), 30.f);
    ui.TotalText = figureRow(figures, "Total", N_("Total"), -10.f);
    ui.DistanceText = figureRow(figures, "Distance", N_("Distance"), -50.f);
    ui.ScoreText = figureRow(figures, "Score", N_("Score"), -90.f);
    ui.MultiplierNote = menus::label(figures, "MultiplierNote", "", {0.f, -130.f}, {600.f, 32.f}, 20, palette::kDim);
    // One row of exits, kept centred when the next level is not offered.
    constexpr Vec2 kExit{210.f, 62.f};
    constexpr float kExitY = -210.f;
    // Created before the other two exits to stay child 2 of the frame, although it comes last in
    // the row. All three start at x = 0 and rely on the row layout to spread them.
    B.nextLevel = &menus::button(frame, "NextLevel", {N_("NEXT LEVEL"), "arrow_right", palette::kGreen, 20}, {0.f, kExitY},
                                 kExit, [u] { u->NextLevel(); });
    B.winRestart = &menus::button(frame, "Restart", {N_("RESTART"), "restart", palette::kBlue, 20}, {0.f, kExitY}, kExit,
                                  [u] { u->Restart(); });
    B.winMainMenu = &menus::button(frame, "MainMenu", {N_("MAIN MENU"), "home", palette::kBlue, 20}, {0.f, kExitY}, kExit,
                                   [u] { u->MainMenu(); });
    auto& row = frame.add<engine::RowLayout>();
    row.items = {B.winRestart->object(), B.winMainMenu->object(), B.nextLevel->object()};
    // Three exits take 3 * 210 + 2 * 12 = 654 of the frame's 680, so there is no room for wider
    // buttons or gaps.
    row.spacing = 12.f;
    row.arrange();
    ui.WinPanel = *p.root;
    ui.WinFrame = *p.frame;
    // The button's object is stored, not the `Button`, because it is hidden as a whole.
    ui.NextLevelButton = B.nextLevel->object();
}

// Like the win panel without stars and score, plus a band for the reason. It fills its own set of
// text fields, so the win panel's texts are untouched.
void buildLose(engine::World& world, game::UIManager& ui, Hud::Buttons& B) {
    game::UIManager* u = &ui;
    const Vec2 size{660.f, 520.f};
    Panel p = levelPanel(world, "LosePanel", size, palette::kRed, palette::kText, N_("Level Failed"), "close");
    Object& frame = *p.frame;
    // Its centre is 260 - 76 - 34 = 150; at 52 high it starts 8 below the header.
    Object& reason = menus::group(frame, "Reason", {0.f, p.top - kHeaderHeight - 34.f}, {660.f, 52.f});
    reason.add<engine::Image>().color = Color::rgb(120, 36, 34);
    ui.LoseReasonText = menus::label(reason, "LoseReasonText", "", {0.f, 0.f}, {620.f, 44.f}, 26, palette::kText, true);
    ui.LoseEarningText = figureRow(frame, "Earning", N_("Earning"), 80.f);
    ui.LoseHappinessText = figureRow(frame, "Multiplier", N_("Multiplier"), 40.f);
    ui.LoseTotalText = figureRow(frame, "Total", N_("Total"), 0.f);
    ui.LoseDistanceText = figureRow(frame, "Distance", N_("Distance"), -40.f);
    menus::label(frame, "MultiplierNote", N_("A lost level pays its earning once: multiplier 1, no score."), {0.f, -85.f},
                 {600.f, 32.f}, 20, palette::kDim);
    B.loseRestart = &menus::button(frame, "Restart", {N_("RESTART"), "restart", palette::kBlue, 26}, {-150.f, -185.f},
                                   kRowButton, [u] { u->Restart(); });
    B.loseMainMenu = &menus::button(frame, "MainMenu", {N_("MAIN MENU"), "home", palette::kBlue, 26}, {150.f, -185.f},
                                    kRowButton, [u] { u->MainMenu(); });
    ui.LosePanel = *p.root;
    ui.LoseFrame = *p.frame;
}

}  // namespace

void buildLevelPanels(engine::World& world, game::UIManager& ui, Hud::Buttons& buttons) {
    buildPause(world, ui, buttons);
    buildSos(world, ui, buttons);
    buildWin(world, ui, buttons);
    buildLose(world, ui, buttons);
    // Covers the panels, frames and next-level button; the texts and SOS buttons are not in the
    // list. A new panel needs its two entries here.
    engine::checkWired("UIManager", {{"PausePanel", bool(ui.PausePanel)},
                                     {"PauseFrame", bool(ui.PauseFrame)},
                                     {"SoSPanel", bool(ui.SoSPanel)},
                                     {"SoSFrame", bool(ui.SoSFrame)},
                                     {"WinPanel", bool(ui.WinPanel)},
                                     {"WinFrame", bool(ui.WinFrame)},
                                     {"NextLevelButton", bool(ui.NextLevelButton)},
                                     {"LosePanel", bool(ui.LosePanel)},
                                     {"LoseFrame", bool(ui.LoseFrame)}});
}

}  // namespace scenes
