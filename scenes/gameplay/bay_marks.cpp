#include "scenes/gameplay/bay_marks.h"

#include <string>

#include "scenes/gameplay/props.h"

namespace scenes {

void bayMarks(engine::World& world, engine::Object* parent, const Site& bay, engine::Color color) {
    // Unlit, so the paint reads in the shade of the bus and of the shelter;
    // 0.45 m lines are a couple of pixels wide on the mini map.
    constexpr float kLine = 0.45f, kStopLine = 0.7f, kLift = 0.035f;
    engine::Object& o = props::placed(world, parent, "BayMarks", bay, kLift);
    const auto byte = [](float c) { return std::to_string(static_cast<int>(c * 255.f)); };
    const auto paint = props::material("BayPaint" + byte(color.r) + "-" + byte(color.g) + "-" + byte(color.b), color, true);
    // The stop line stands out from the outline: white, or yellow in a white bay.
    const bool white = color.r > 0.9f && color.g > 0.9f && color.b > 0.9f;
    const auto stop = white ? props::material("BayStopLineYellow", engine::Color::rgb(250, 200, 30), true)
                            : props::material("BayStopLine", engine::Color::rgb(245, 245, 245), true);
    const float w = bay.size.x, l = bay.size.y;
    props::box(world, &o, "Left", {kLine, 0.02f, l}, {-w / 2 - kLine / 2, 0.f, 0.f}, paint);
    props::box(world, &o, "Right", {kLine, 0.02f, l}, {w / 2 + kLine / 2, 0.f, 0.f}, paint);
    props::box(world, &o, "Back", {w + 2 * kLine, 0.02f, kLine}, {0.f, 0.f, -l / 2 - kLine / 2}, paint);
    props::box(world, &o, "StopLine", {w + 2 * kLine, 0.025f, kStopLine}, {0.f, 0.f, l / 2 + kStopLine / 2}, stop);
}

}  // namespace scenes
