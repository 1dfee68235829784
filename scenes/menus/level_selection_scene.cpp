// "LevelSelection": the city levels over a skyline at dusk. Won levels carry
// a check mark, the next one is open, the rest show a lock.
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "game/garage/garage_record.h"
#include "game/menus/level_selection_handler.h"
#include "scenes/menus/menu_scenes.h"
#include "scenes/menus/menu_widgets.h"

using engine::lang::N_;

namespace scenes::menus {

namespace {
// Columns are 230 apart from x = -460, so five levels end at 460 and stay centred. A sixth would
// land at 690, past the canvas edge at 640.
constexpr int kCityLevels = 5;

// Paints from back to front, so the order of the calls matters: sky, dusk band, buildings, then
// road and lane marks.
void skyline(engine::Object& root) {
    image(root, "Sky", {0.f, 0.f}, {1280.f, 720.f}, palette::kNight);
    image(root, "Dusk", {0.f, -120.f}, {1280.f, 260.f}, engine::Color::rgb(60, 52, 96));
    // Fixed buildings (no randomness: the screen looks the same every visit).
    const float heights[] = {220, 160, 300, 190, 250, 140, 330, 210, 170, 280, 200, 240, 150, 310, 180, 230};
    // Left edge of the next building. Images are placed by their centre, hence the added half
    // width and height below.
    float x = -640.f;
    int i = 0;
    while (x < 640.f) {
        // Widths run from 60 to 109 without a random source: building 0 is 60 wide, building 1 is
        // 97, building 2 is 84. Fourteen buildings cover the canvas, the last one reaching just
        // past the right edge.
        const float w = 60.f + float((i * 37) % 50);
        const float h = heights[i % 16];
        const auto shade = engine::Color::rgb(28 + (i % 3) * 6, 34 + (i % 3) * 6, 58 + (i % 3) * 8);
        // Every building stands on y = -250, which is also the top edge of the road.
        engine::Image& b = image(root, "Building" + std::to_string(i), {x + w / 2.f, -250.f + h / 2.f}, {w, h}, shade);
        // A few lit windows.
        for (int row = 0; row < int(h / 40.f); ++row) {
            // Skips every third row, shifted by the building's index so neighbours differ.
            // Building 0 is 220 high and has five rows, of which 1, 2 and 4 are lit.
            if ((row + i) % 3 == 0) continue;
            image(b.object(), "Window" + std::to_string(row), {0.f, h / 2.f - 24.f - 40.f * float(row)},
                  {w * 0.5f, 10.f}, engine::Color::rgb(255, 214, 120, 200));
        }
        x += w + 6.f;
        ++i;
    }
    image(root, "Road", {0.f, -305.f}, {1280.f, 110.f}, engine::Color::rgb(52, 56, 64));
    for (int m = 0; m < 8; ++m) {
        image(root, "Mark" + std::to_string(m), {-560.f + 160.f * float(m), -305.f}, {90.f, 10.f},
              engine::Color::rgb(236, 236, 220));
    }
}
}  // namespace

void buildLevelSelectionScene(engine::World& world) {
    engine::Object& root = canvasRoot(world, "LevelSelectionCanvas");
    skyline(root);

    auto& levels = world.create("LevelSelectionHandler").add<game::LevelSelectionHandler>();
    // The button callbacks keep this raw pointer, so the handler has to live as long as the
    // buttons do.
    game::LevelSelectionHandler* h = &levels;
    levels.Gdata = &game::garageRecord();
    levels.Check = engine::makeSprite("check");

    label(root, "Title", N_("CITY LEVELS"), {0.f, 280.f}, {700.f, 80.f}, 60, palette::kYellow, true);
    label(root, "Subtitle", N_("Win a level to open the next one"), {0.f, 220.f}, {700.f, 40.f}, 26, palette::kText);
    cashDisplay(root, {505.f, 318.f}, game::garageRecord().Cash);
    button(root, "Back", {N_("BACK"), "arrow_left", palette::kRed, 26}, {-500.f, 318.f}, {240.f, 60.f}, [h] { h->Back(); });

    // One transparent picture shared by all check marks, so none shows a check until its sprite is
    // replaced.
    const auto clear = solidSprite("Clear", engine::colors::clear);
    for (int i = 0; i < kCityLevels; ++i) {
        const float x = -460.f + 230.f * float(i);
        // An opaque plate: a locked button is drawn see-through.
        image(root, "Plate" + std::to_string(i), {x, 30.f}, {200.f, 220.f}, palette::kNight);
        // Names and numbers count from 1 but the handler gets the index from 0: "Level1" calls
        // CityLevels(0).
        auto& b = button(root, "Level" + std::to_string(i + 1), {N_("LEVEL"), "", palette::kBlue, 26}, {x, 30.f},
                         {200.f, 220.f}, [h, i] { h->CityLevels(i); });
        b.interactable = false;  // opened by the handler
        b.lockGlyph = false;     // its own big lock below the number says it
        engine::Object* caption = b.object().findChild("Label");
        if (caption) caption->setLocalPosition({0.f, 80.f, 0.f});
        label(b.object(), "Number", std::to_string(i + 1), {0.f, 0.f}, {180.f, 110.f}, 90, palette::kText, true);
        engine::Image& mark = image(b.object(), "Check", {60.f, -75.f}, {56.f, 56.f}, palette::kGreen);
        mark.sprite = clear;
        engine::Image& lock = image(b.object(), "Lock", {0.f, -75.f}, {56.f, 56.f}, palette::kYellow, "lock");
        // The three lists are filled in step, so one index means the same level in each of them.
        levels.levelButtons.emplace_back(b);
        levels.levelImages.emplace_back(mark);
        levels.levelLocks.emplace_back(lock.object());
    }
}

}  // namespace scenes::menus
