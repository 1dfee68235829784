/*
 * Visibility follows whichever callback the frame runs: heldUpdate shows the label, start and
 * update hide it. Dots and pulse both derive from clock_, which grows only while held and is not
 * reset, so a later hold continues the cycle.
 */
#include "game/core/waiting_line.h"

#include <cmath>
#include <numbers>

namespace game {

void WaitingLine::start() {
    if (engine::Text* label = Label.get()) fullAlpha_ = label->color.a;
    show(false);
}

void WaitingLine::heldUpdate(float unscaledDelta) {
    engine::Text* label = Label.get();
    if (!label) return;
    show(true);
    // At 1.0 held seconds 1.0 / 0.4 gives step 2, so two dots; step 4 wraps to none.
    const auto dots = static_cast<size_t>(clock_ / kDotSeconds) % 4;
    // The word translated, the dots as they are.
    label->set(engine::lang::Message{"{0}{1}", {}, 0, {kWord, std::string(dots, '.')}, {true, false}});
    const double wave = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * clock_ / kPulseSeconds);
    label->color.a = fullAlpha_ * static_cast<float>(0.45 + 0.55 * wave);
    clock_ += unscaledDelta;
}

void WaitingLine::update() { show(false); }

void WaitingLine::show(bool on) {
    engine::Text* label = Label.get();
    if (label && label->object().activeSelf() != on) label->object().setActive(on);
}

}  // namespace game
