// How far the UI's see-through quads over the whole window dim what lies
// under them: the renderer draws the 3D behind a dialog's shade smaller.
#include <gtest/gtest.h>

#include "engine/ui/ui_draw_list.h"

using namespace engine;

namespace {

// Nothing but corners and colour is set, so a case that needs a picture, a text or a partial fill
// changes just that one field afterwards.
ui::DrawCommand quad(Vec2 lo, Vec2 hi, float alpha) {
    ui::DrawCommand d;
    d.lo = lo, d.hi = hi;
    d.color = Color{0.f, 0.f, 0.f, alpha};
    return d;
}

}  // namespace

TEST(ShadeOverWindow, OnlyFlatQuadsOverTheWholeWindowCount) {
    const Vec2 whole0{0.f, 0.f}, whole1{1280.f, 720.f};
    ui::DrawCommand pictured = quad(whole0, whole1, 0.6f);
    pictured.sprite = std::make_shared<Sprite>();
    ui::DrawCommand text = quad(whole0, whole1, 0.6f);
    text.kind = ui::DrawCommand::Kind::Text;
    ui::DrawCommand filling = quad(whole0, whole1, 0.6f);
    // The corners still span the whole window here, so a check of the corners alone would wrongly
    // count this quad.
    filling.fill = 0.5f;
    struct Case {
        const char* label;
        std::vector<ui::DrawCommand> commands;
        Vec2 window;
        float shade;
    };
    // Shades stack by the light they let through: two at 0.5 leave 0.5 x 0.5 = 0.25, so together
    // they dim by 0.75. The 1280x720 quad counts in a 1920x1080 window, which has the same shape,
    // but in 1920x720 it leaves 640 px of the width bare and the answer is 0.
    const Case cases[] = {
        {"nothing", {}, {1280.f, 720.f}, 0.f},
        {"a dialog's shade", {quad(whole0, whole1, 0.6f)}, {1280.f, 720.f}, 0.6f},
        {"the same on a larger window", {quad(whole0, whole1, 0.6f)}, {1920.f, 1080.f}, 0.6f},
        {"two shades, one over the other", {quad(whole0, whole1, 0.5f), quad(whole0, whole1, 0.5f)}, {1280.f, 720.f}, 0.75f},
        {"drawn upside down", {quad(whole1, whole0, 0.6f)}, {1280.f, 720.f}, 0.6f},
        {"a panel short of the edge", {quad({0.f, 0.f}, {1280.f, 700.f}, 0.6f)}, {1280.f, 720.f}, 0.f},
        {"the canvas only, with bars beside it", {quad(whole0, whole1, 0.6f)}, {1920.f, 720.f}, 0.f},
        {"a picture", {pictured}, {1280.f, 720.f}, 0.f},
        {"a text's box", {text}, {1280.f, 720.f}, 0.f},
        {"a bar filled halfway", {filling}, {1280.f, 720.f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui::DrawList list;
        list.commands = c.commands;
        EXPECT_NEAR(ui::shadeOverWindow(list, c.window.x, c.window.y), c.shade, 1e-5f);
    }
}
