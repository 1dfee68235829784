// "MainMenu": the bus on show in the garage hall with the camera circling it,
// the title, the cash, the menu bar and its pop-up panels, and the garage.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/wired.h"
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "engine/net/open_url.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "game/core/popup.h"
#include "game/garage/camera_orbit.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_record.h"
#include "game/menus/focus_on_show.h"
#include "game/menus/main_menu_handler.h"
#include "game/options/options_panel.h"
#include "scenes/destination_display.h"
#include "scenes/menus/garage_layout.h"
#include "scenes/menus/menu_scenes.h"
#include "scenes/menus/menu_widgets.h"
#include "scenes/menus/showroom_stage.h"
#include "scenes/options_panel.h"

using engine::lang::N_;

namespace scenes::menus {

namespace {
using engine::Vec2;
using game::MainMenuHandler;

// The information panel: how to play with each kind of input.
struct ControlsRow {
    const char* heading;
    const char* icon;
    const char* text;
};
// Rows are 112 apart from y = 165, so the fourth sits at -171 inside a content area that ends at
// -246. A fifth row would need a taller panel or a smaller step.
constexpr ControlsRow kControls[] = {
    {N_("POINTER"), "play",
     N_("Click or tap any button. Drive with the on-screen wheel, pedals, engine switch and drive/reverse lever.")},
    {N_("KEYBOARD"), "arrow_right",
     N_("Menus: arrows move, Enter or Space presses, Esc goes back. Driving: W/S or Up/Down throttle and brake (Space brakes too), "
     "A/D or Left/Right steer, E engine, R drive/reverse, H horn, P pause, C driver's seat or chase view.")},
    {N_("GAMEPAD"), "star",
     N_("Menus: D-pad moves, A presses, B goes back. Driving: right trigger throttle, left trigger brake, left stick "
     "steers, X engine, Y drive/reverse, LB horn, Start pause.")},
    {N_("THE JOB"), "smile",
     N_("Pick up passengers, keep them happy (every crash upsets them), watch the fuel and park at the terminal.")},
};

struct LeaderRow {
    const char* name;
    int score;
};
// The names are left unmarked for translation. The board makes a row for each entry here plus one
// for the player, so a longer list also needs a taller frame.
constexpr LeaderRow kLeaders[] = {{"Marta", 48200}, {"Kofi", 41950}, {"Ines", 37400}, {"Dmitri", 30150},
                                  {"Aiko", 26800},  {"Luis", 21300}};

// Hangs the button on the frame rather than on the content, so it grows with the frame and does
// not wait for the content's own stage. On a 620 by 340 frame it is centred at (270, 136), in the
// header strip and just right of the title's box.
engine::Button& closeButton(const Popup& p, Vec2 frameSize, std::function<void()> fn) {
    return button(*p.frame, "Close", {"", "close", palette::kRed}, {frameSize.x / 2.f - 40.f, frameSize.y / 2.f - 34.f},
                  {56.f, 56.f}, std::move(fn));
}

// Like the other panel builders below, this makes a hidden pop-up, fills its content and hands the
// references to the menu. Offsets of what goes into the content count from the content's centre,
// which lies 34 below the frame's.
void buildModePanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{760.f, 420.f};
    Popup p = popup(world, "ModeSelection", N_("CHOOSE A MODE"), size);
    // The callbacks capture this pointer by value. Capturing the reference parameter instead would
    // be easy to get wrong, because the clicks come long after this function has returned.
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CloseMode(); });
    struct Mode {
        const char* id;
        const char* textId;  // the sentence's object, named apart from its caption
        const char* name;
        const char* text;
        const char* icon;
        float x;
        engine::Color color;
    };
    const Mode modes[2] = {{"HighwayButton", "HIGHWAYText", N_("HIGHWAY"), N_("Stop at roadside bays,\nthen park at the terminal"), "arrow_right", -180.f,
                            palette::kBlue},
                           {"CityButton", "CITYText", N_("CITY"), N_("Follow the city route\nstop by stop, level by level"), "star", 180.f,
                            palette::kGreen}};
    // The position in the table is the mode number given to the menu: 0 is highway and 1 is city.
    // Reordering the entries would swap what the buttons start.
    for (int mode = 0; mode < 2; ++mode) {
        const Mode& md = modes[mode];
        button(*p.content, md.id, {md.name, md.icon, md.color, 34}, {md.x, 40.f}, {300.f, 110.f},
               [m, mode] { m->ModeSeletion(mode); });
        label(*p.content, md.textId, md.text, {md.x, -80.f}, {320.f, 90.f}, 22, palette::kDim);
    }
    // Stores the pop-up's outer object, the one that is switched on and off, not its frame. The
    // wiring check at the end of the scene looks at this reference.
    menu.ModeSelection = *p.panel;
}

void buildNamePanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{620.f, 340.f};
    // The last argument turns off the second stage: the content keeps its full scale and appears
    // together with the frame.
    Popup p = popup(world, "NamePanel", N_("YOUR NAME"), size, 0, 0, false);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CloseName(); });
    label(*p.content, "Prompt", N_("What should the passengers call you, driver?"), {0.f, 80.f}, {560.f, 40.f}, 24,
          palette::kDim);
    engine::Object& field = group(*p.content, "Name", {0.f, 10.f}, {460.f, 64.f});
    field.add<engine::Image>().color = engine::Color::rgb(240, 244, 250, 40);
    auto& input = field.add<engine::InputField>();
    input.characterLimit = 16;
    input.placeholder = N_("Type your name");
    // Starts with the saved name, so changing it means editing and not typing it again.
    input.text = game::garageRecord().PlayerName;
    // Submitting the field and pressing SAVE both end in SaveName, so a rule for names needs to be
    // kept in that one place.
    input.onSubmit = [m] { m->SaveName(); };
    field.add<game::FocusOnShow>();
    menu.Name = input;
    menu.SaveNamebtn = button(*p.content, "SaveNamebtn", {N_("SAVE"), "check", palette::kGreen, 30}, {0.f, -80.f},
                              {240.f, 72.f}, [m] { m->SaveName(); });
    menu.NamePanel = *p.panel;
}

// Both pictures of each switch are loaded here and kept in the menu, so a switch can change its
// face without making a sprite again. The panel opens showing the "on" pictures until the menu
// sets others.
void buildSettingsPanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{560.f, 450.f};
    Popup p = popup(world, "SettingsPanel", N_("SETTINGS"), size);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->closeSettings(); });
    menu.MusicButtonEnable = engine::makeSprite("music_on");
    menu.MusicButtonDisable = engine::makeSprite("music_off");
    menu.EffectButtonEnable = engine::makeSprite("sound_on");
    menu.EffectButtonDisable = engine::makeSprite("sound_off");
    // With neither text nor icon, button() adds no children, and the button's own image is the
    // whole face. That image is the one to change when the switch is flipped.
    auto& music = button(*p.content, "MusicButton", {"", "", palette::kYellow}, {-120.f, 82.f}, {130.f, 130.f},
                         [m] { m->MusicEnable(); });
    // The pointer needs no check, since button() adds an Image to each button it makes.
    music.get<engine::Image>()->sprite = menu.MusicButtonEnable;
    label(*p.content, "MusicLabel", N_("MUSIC"), {-120.f, -15.f}, {200.f, 40.f}, 26, palette::kText, true);
    auto& effects = button(*p.content, "EffectsButton", {"", "", palette::kYellow}, {120.f, 82.f}, {130.f, 130.f},
                           [m] { m->EffectsEnable(); });
    effects.get<engine::Image>()->sprite = menu.EffectButtonEnable;
    label(*p.content, "EffectsLabel", N_("EFFECTS"), {120.f, -15.f}, {200.f, 40.f}, 26, palette::kText, true);
    label(*p.content, "Note", N_("Either switch mutes new sounds; MUSIC also stops the tune."), {0.f, -75.f},
          {480.f, 56.f}, 20, palette::kDim);
    // Volumes, window, graphics and keys.
    game::OptionsPanel* options = &scenes::buildOptionsPanel(world, true);
    // The options panel is built from the world and not inside this pop-up, so it is opened
    // through its own pointer. That pointer is captured by value because the local variable ends
    // with this function.
    button(*p.content, "OptionsButton", {N_("OPTIONS"), "gear", palette::kBlue, 24}, {0.f, -150.f}, {240.f, 60.f},
           [options] { options->Open(); });
    menu.MusicButton = music;
    menu.EffectsButton = effects;
    menu.SettingsPanel = *p.panel;
}

// Lays out one row per entry of kControls: a faint backing, the icon with the heading under it on
// the left, and the explanation to the right. The backing comes first so that the rest is drawn
// over it.
void buildInfoPanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{900.f, 560.f};
    Popup p = popup(world, "InfoPanel", N_("HOW TO PLAY"), size);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CloseInfo(); });
    int row = 0;
    for (const ControlsRow& c : kControls) {
        // Has to be worked out before row is increased on the next line. The first row gets y =
        // 165 and the id "0", the second y = 53 and the id "1".
        const float y = 165.f - 112.f * float(row);
        const std::string id = std::to_string(row++);
        image(*p.content, "Row" + id, {0.f, y}, {850.f, 102.f}, engine::Color::rgb(255, 255, 255, 14));
        image(*p.content, "Icon" + id, {-390.f, y + 18.f}, {40.f, 40.f}, palette::kYellow, c.icon);
        label(*p.content, "Heading" + id, c.heading, {-360.f, y - 26.f}, {130.f, 30.f}, 18, palette::kYellow, true);
        // The box reaches from x = -265 to 415. The heading ends at -295, so a long text wraps
        // without running into the left column.
        label(*p.content, "Text" + id, c.text, {75.f, y}, {680.f, 96.f}, 21, palette::kText, false,
              engine::TextAlign::Left);
    }
    menu.InfoPanel = *p.panel;
}

void buildProfilePanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{620.f, 460.f};
    Popup p = popup(world, "ProfilePanel", N_("PROFILE"), size);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CloseProfile(); });
    struct Row {
        const char* caption;
        const char* icon;
        // Address of the menu's own reference, so the loop that makes the value labels can also
        // store each one where it belongs.
        engine::Ref<engine::Text>* target;
    };
    // The pointers lead into the menu and are used just while the rows are built. A new figure
    // needs an entry here, a matching reference in the menu, and the loop's count of 5 raised.
    const Row rows[5] = {{N_("Name"), "smile", &menu.ProfileName},
                         {N_("Buses owned"), "garage", &menu.ProfileBuses},
                         {N_("Earnings"), "cash", &menu.ProfileEarning},
                         {N_("Distance driven"), "arrow_up", &menu.ProfileDistance},
                         {N_("Passenger happiness"), "star", &menu.ProfileHappiness}};
    // Rows are 68 apart, from y = 140 down to -132. Each value starts as a dash, which stays until
    // the menu writes the real one.
    for (int i = 0; i < 5; ++i) {
        const float y = 140.f - 68.f * float(i);
        image(*p.content, std::string("Row") + std::to_string(i), {0.f, y}, {560.f, 58.f},
              engine::Color::rgb(255, 255, 255, 18));
        image(*p.content, std::string("Icon") + std::to_string(i), {-250.f, y}, {40.f, 40.f}, palette::kYellow,
              rows[i].icon);
        label(*p.content, std::string("Caption") + std::to_string(i), rows[i].caption, {-60.f, y}, {280.f, 50.f}, 24,
              palette::kDim, false, engine::TextAlign::Left);
        *rows[i].target = label(*p.content, std::string("Value") + std::to_string(i), "-", {170.f, y},
                                {200.f, 50.f}, 26, palette::kText, true, engine::TextAlign::Right);
        (*rows[i].target)->translate = false;  // a name or a figure
    }
    menu.ProfilePanel = *p.panel;
}

// Single-stage, like the name panel. The menu keeps the price text and the refill button, because
// both depend on the state of the game; the other labels stay as built.
void buildShopPanel(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{700.f, 440.f};
    Popup p = popup(world, "ShopPanel", N_("SHOP"), size, 0, 0, false);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CloseShop(); });
    image(*p.content, "HappyIcon", {-250.f, 90.f}, {80.f, 80.f}, palette::kYellow, "smile");
    label(*p.content, "RefillText", N_("Refill the passengers' happiness to 100%"), {65.f, 110.f}, {540.f, 40.f}, 22,
          palette::kText, true, engine::TextAlign::Left);
    label(*p.content, "PriceCaption", N_("Price $"), {-40.f, 50.f}, {180.f, 40.f}, 26, palette::kDim, false,
          engine::TextAlign::Right);
    // The placeholder until the frame has grown; the refill then needs a number here.
    menu.ShopHappinessText = label(*p.content, "ShopHappinessText", "...", {133.f, 50.f}, {160.f, 40.f}, 28,
                                   palette::kYellow, true, engine::TextAlign::Left);
    menu.RefillButton = button(*p.content, "RefillButton", {N_("REFILL"), "smile", palette::kGreen, 28}, {-150.f, -40.f},
                               {260.f, 80.f}, [m] { m->RefillHappiness(); });
    // Leads to the same call as the FREE $50 button of the main screen, so both offers share one
    // reward path.
    button(*p.content, "VideoButton", {N_("WATCH  +$50"), "play", palette::kBlue, 26}, {150.f, -40.f}, {260.f, 80.f},
           [m] { m->RewardedVideo(); });
    label(*p.content, "VideoText", N_("Watch a short video to the end for 50 cash."), {0.f, -130.f}, {600.f, 36.f}, 20,
          palette::kDim);
    menu.ShopPanel = *p.panel;
}

// Builds empty rows and gives the menu both the fixed entries and the views to write them into.
// The views are in order from top to bottom, so the menu can fill them by position.
void buildLeaderBoard(engine::World& world, MainMenuHandler& menu) {
    const Vec2 size{640.f, 580.f};
    // The 2 puts two glow plates behind the frame, and the 1 creates the header before the content
    // instead of after it.
    Popup p = popup(world, "LeaderBoard", N_("LEADERBOARD"), size, 2, 1);
    MainMenuHandler* m = &menu;
    closeButton(p, size, [m] { m->CLoseLeaderBoard(); });
    for (const LeaderRow& row : kLeaders) menu.LeaderEntries.push_back({row.name, row.score, false});
    // One row per entry and one for the player; the menu fills them when the board opens.
    const size_t rows = menu.LeaderEntries.size() + 1;
    // Six entries and the player make seven rows, from y = 200 to -148, which leaves space for the
    // note at -222. Object names and ranks count from 1.
    for (size_t i = 0; i < rows; ++i) {
        const float y = 200.f - 58.f * float(i);
        const std::string id = std::to_string(i + 1);
        image(*p.content, "Row" + id, {0.f, y}, {580.f, 50.f}, engine::Color::rgb(255, 255, 255, 18));
        // The highlight covers the row's backing but is created before the texts, so they stay
        // readable on top of it. The yellow edge is its child and is therefore shown and hidden
        // along with it.
        engine::Image& mark = image(*p.content, "You" + id, {0.f, y}, {580.f, 50.f}, palette::kBlue);
        image(mark.object(), "Edge", {-286.f, 0.f}, {8.f, 50.f}, palette::kYellow);
        mark.object().setActive(false);
        game::LeaderRowView view;
        view.highlight = mark.object();
        // The rank is final, since it belongs to the place on the board. Name and score stay blank
        // until the menu knows who holds that place.
        view.rank = label(*p.content, "Rank" + id, id + ".", {-250.f, y}, {60.f, 46.f}, 26, palette::kText, true);
        view.name = label(*p.content, "Name" + id, "", {-60.f, y}, {300.f, 46.f}, 24, palette::kText, false,
                          engine::TextAlign::Left);
        view.score = label(*p.content, "Score" + id, "", {190.f, y}, {160.f, 46.f}, 24, palette::kText, true,
                           engine::TextAlign::Right);
        menu.LeaderRows.push_back(view);
    }
    label(*p.content, "Note", N_("Your row shows your name and total score."), {0.f, -222.f}, {560.f, 30.f}, 20,
          palette::kDim);
    menu.LeaderBoard = *p.panel;
}

void buildInsufficientCash(engine::World& world, MainMenuHandler& menu) {
    // Order 20 puts both messages above the pop-ups, which use 10. A shortage of cash can then be
    // reported while a pop-up is open.
    engine::Object& layer = canvasRoot(world, "NoticeCanvas", 20);
    engine::Object& panel = group(layer, "InsufficientCash", {0.f, 40.f}, {560.f, 150.f});
    auto& face = panel.add<engine::Image>();
    face.color = palette::kRed;
    // The message takes no clicks, so whatever lies under its band can still be pressed.
    face.raycastTarget = false;
    image(panel, "Icon", {-220.f, 0.f}, {70.f, 70.f}, palette::kText, "cash");
    label(panel, "Text", N_("You Don't Have Enough Cash"), {40.f, 0.f}, {440.f, 100.f}, 30, palette::kText, true);
    // Hidden in two ways: inactive and at scale zero. Switching it on is not enough to make it
    // visible, it has to be scaled up as well.
    panel.setLocalScale(0.f);
    panel.setActive(false);
    menu.InsufficientCash = panel;

    // Short messages (no video ready, no rating link) in a band low on the screen.
    engine::Object& notice = group(layer, "MenuNotice", {0.f, -60.f}, {620.f, 64.f});
    auto& band = notice.add<engine::Image>();
    band.color = palette::kNight;
    band.raycastTarget = false;
    // Band and text share one object, so the text reference kept by the menu also leads to the
    // object that is switched on. Unlike the cash message it keeps its full scale.
    auto& text = notice.add<engine::Text>();
    text.fontSize = 26;
    text.bold = true;
    text.color = palette::kText;
    image(notice, "Edge", {0.f, -30.f}, {620.f, 4.f}, palette::kYellow);
    menu.MenuNotice = text;
    notice.setActive(false);
}
}  // namespace

// Builds the scene in order of need: first the stage with buses and camera, then the handler that
// refers to them, then the main canvas, the garage and the pop-ups. The wiring check comes last,
// when all panel references have been set.
void buildMainMenuScene(engine::World& world, const MainMenuSettings& settings) {
    Stage stage = buildStage(world, notInServiceText());

    engine::Object& handlerObject = world.create("MainMenuHandler");
    auto& menu = handlerObject.add<MainMenuHandler>();
    // Used by the callbacks of the main canvas, so the handler must stay alive as long as they can
    // be clicked.
    MainMenuHandler* m = &menu;
    menu.Gdata = &game::garageRecord();
    menu.RateUsAndroid = settings.rateUsLink;
    // The opener is shared by all handlers and is filled in only when empty. One that was set
    // earlier stays in place, also when the scene is built again.
    if (!MainMenuHandler::openUrl) MainMenuHandler::openUrl = engine::openUrl;
    menu.mainCamera = *stage.camera;
    menu.cameraAnimation = engine::Ref<engine::Behaviour>(*stage.orbit);
    // Lets the loop pick the rim list by bus number. It has four slots, so kBusModels must not
    // grow past 4 without another list here.
    std::array<game::RimHolders*, 4> rims{&menu.Rims0, &menu.Rims1, &menu.Rims2, &menu.Rims3};
    for (int n = 0; n < kBusModels; ++n) {
        const BusModel& model = stage.buses[size_t(n)];
        // Buses, bodies, rims and own colours are all stored under the same bus number, which
        // later code can use across them.
        menu.buses.emplace_back(*model.root);
        for (engine::Object* holder : model.rimHolders) rims[size_t(n)]->emplace_back(*holder);
        menu.busM[size_t(n)] = model.body;
        menu.colors[size_t(n)] = busOwnColor(n);
    }
    // The paints follow the four own colours: paint 1 goes to index 4, paint 2 to 5 and paint 3 to
    // 6.
    for (int paint = 1; paint <= 3; ++paint) menu.colors[size_t(3 + paint)] = paintColor(0, paint);

    engine::Object& root = canvasRoot(world, "MainMenuCanvas");

    // Top corners: the player's name and the cash, always in view
    // A label even without a name yet, so a name saved later shows at once.
    const std::string& name = game::garageRecord().PlayerName;
    // A single space stands in for an empty name, because button() makes no "Label" child for
    // empty text and the lookup below would then find nothing.
    auto& nameButton = button(root, "NameButton", {name.empty() ? " " : name, "smile", palette::kBar, 26},
                              {-480.f, 318.f}, {280.f, 60.f}, [m] { m->OnChangeNameBtnCLick(); });
    menu.NameButton = nameButton;
    // The player's own name, whatever it spells.
    if (engine::Object* label = nameButton.object().findChild("Label"))
        if (auto* t = label->get<engine::Text>()) t->translate = false;
    // Shows the amount at the time of building. The menu keeps the text and the pill, so it can
    // change the figure later.
    CashDisplay cash = cashDisplay(root, {505.f, 318.f}, game::garageRecord().Cash);
    menu.Cash = *cash.amount;
    menu.Cashbtn = *cash.pill;

    // Right column
    menu.WatchVideo = button(root, "WatchVideo", {N_("FREE $50"), "play", palette::kGreen, 24}, {530.f, 190.f},
                             {200.f, 70.f}, [m] { m->RewardedVideo(); });
    menu.ShopButton = button(root, "ShopButton", {N_("SHOP"), "cart", palette::kBlue, 26}, {530.f, 105.f}, {200.f, 70.f},
                             [m] { m->OpenShop(); });
    menu.LikeButton = button(root, "LikeButton", {N_("RATE US"), "star", palette::kYellow, 24}, {530.f, 20.f},
                             {200.f, 70.f}, [m] { m->RateUsButtonClick(); });

    // The menu bar with the way into a level
    // Tall enough that its buttons clear the small banner at the bottom of the screen.
    engine::Object& bar = group(root, "Bar", {0.f, -285.f}, {1280.f, 150.f});
    bar.add<engine::Image>().color = palette::kBar;
    // The title rides with the bar: both make way for the garage and the leaderboard.
    engine::Object& title = group(bar, "Title", {0.f, 535.f}, {700.f, 140.f});
    // Offsets here add up through the parents: the title sits 535 above the bar's centre at -285,
    // so its own centre is at y = 250 on the canvas.
    label(title, "Name", N_("TERMINUS"), {0.f, 20.f}, {700.f, 100.f}, 88, palette::kYellow, true);
    label(title, "Subtitle", N_("CITY & HIGHWAY BUS DRIVER"), {0.f, -46.f}, {700.f, 40.f}, 26, palette::kText, true);
    // At 120 above the bar's centre the button comes to y = -165 on the canvas, standing almost
    // wholly above the bar. As a child of the bar it disappears with it.
    button(bar, "PlayButton", {N_("PLAY"), "play", palette::kGreen, 44}, {0.f, 120.f}, {340.f, 100.f},
           [m] { m->OnPlayBtnClick(); });
    struct BarButton {
        const char* name;
        const char* text;
        const char* icon;
        // A pointer to a member function, so one loop can make all the bar's buttons and a new
        // entry needs just a line in the table.
        void (MainMenuHandler::*fn)();
    };
    const std::vector<BarButton> items{{"GarageButton", N_("GARAGE"), "garage", &MainMenuHandler::OpenGarage},
                                       {"ProfileButton", N_("PROFILE"), "smile", &MainMenuHandler::OpenProfile},
                                       {"LeaderBoardButton", N_("RANKING"), "trophy", &MainMenuHandler::OpenLeaderBoard},
                                       {"InfoButton", N_("HELP"), "info", &MainMenuHandler::OpenInfo},
                                       {"SettingsButton", N_("SETTINGS"), "gear", &MainMenuHandler::openSettings}};
    // Spread over the bar's width, so another entry still fits the row.
    const float step = std::min(230.f, 1190.f / float(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        const BarButton& b = items[i];
        // Centres the row whatever the number of entries. Five give a step of 230 and x from -460
        // to 460; six would shrink the step to about 198.
        const float x = step * (float(i) - float(items.size() - 1) / 2.f);
        // The member pointer is copied into the callback. Capturing b would leave a reference into
        // the local table, which is gone by the time of a click.
        button(bar, b.name, {b.text, b.icon, palette::kBlue, 22}, {x, 19.f}, {step - 20.f, 76.f},
               [m, fn = b.fn] { (m->*fn)(); });
    }
    menu.Bar = bar;

    // The garage: browse arrows, leave button and the four panels
    auto& previous = button(root, "PreviousBus", {"", "arrow_left", palette::kYellow}, {-560.f, -280.f},
                            {96.f, 96.f}, [m] { m->PreviousBusButton(); });
    auto& next = button(root, "NextBus", {"", "arrow_right", palette::kYellow}, {40.f, -280.f}, {96.f, 96.f},
                        [m] { m->NextBusButton(); });
    auto& back = button(root, "Back", {N_("BACK"), "arrow_left", palette::kRed, 26}, {-500.f, 318.f}, {240.f, 60.f},
                        [m] { m->CloseGarage(); });
    // The garage controls start hidden, as the scene opens on the main menu. BACK covers the same
    // corner as the name button, so the two must not be shown at once.
    for (engine::Button* b : {&previous, &next, &back}) b->object().setActive(false);
    menu.PreviousBus = previous.object();
    menu.NextBus = next.object();
    menu.Back = back.object();
    // Panels are added in bus order, so the panel at index n belongs to the bus at index n in
    // menu.buses.
    for (int n = 0; n < kBusModels; ++n) {
        menu.GaragePanel.emplace_back(buildGaragePanel(root, n, stage.buses[size_t(n)]));
    }

    buildModePanel(world, menu);
    buildNamePanel(world, menu);
    buildSettingsPanel(world, menu);
    buildInfoPanel(world, menu);
    buildProfilePanel(world, menu);
    buildShopPanel(world, menu);
    buildLeaderBoard(world, menu);
    buildInsufficientCash(world, menu);

    namespace popup = game::popup;
    // In this function popup now means the game's namespace and hides the popup() builder, so no
    // pop-up can be built by that short name after this point. A new pop-up panel should be added
    // to this list too.
    engine::checkWired("MainMenuHandler", {{"ModeSelection", popup::wired(menu.ModeSelection)},
                                           {"NamePanel", popup::wired(menu.NamePanel)},
                                           {"SettingsPanel", popup::wired(menu.SettingsPanel)},
                                           {"InfoPanel", popup::wired(menu.InfoPanel)},
                                           {"ProfilePanel", popup::wired(menu.ProfilePanel)},
                                           {"ShopPanel", popup::wired(menu.ShopPanel)},
                                           {"LeaderBoard", popup::wired(menu.LeaderBoard)}});
}

}  // namespace scenes::menus
