/*
 * Chains scale tweens so that each stage starts from the completion callback of the one before:
 * opening grows the frame and then the content, closing shrinks the content and then the frame,
 * and only then deactivates the panel. The Leaving mark follows the same path: cleared on opening,
 * set while the panel shrinks, cleared again once it is hidden.
 */
#include "game/core/popup.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/focus_scope.h"

namespace game::popup {

const Parts* partsOf(const engine::Object& panel) {
    const Parts* parts = panel.get<Parts>();
    if (!parts || !parts->frame) {
        engine::log::error("pop-up panel \"" + panel.name() + "\" has no frame wired");
        return nullptr;
    }
    return parts;
}

bool wired(const engine::Ref<engine::Object>& panel) {
    const Parts* parts = panel ? panel->get<Parts>() : nullptr;
    return parts && parts->frame;
}

namespace {
// While the panel shrinks away, clicks and the highlight go past it.
void markLeaving(engine::Object& panel, bool on) {
    auto* mark = panel.get<engine::ui::Leaving>();
    // Clearing a mark that was never added is a no-op, so a first opening adds no component.
    if (!mark && !on) return;
    if (!mark) mark = &panel.add<engine::ui::Leaving>();
    mark->setEnabled(on);
}
}  // namespace

void open(engine::Object& panel, std::function<void()> afterFrame) {
    markLeaving(panel, false);
    panel.setActive(true);
    const Parts* parts = partsOf(panel);
    // With no frame wired the panel is already active but nothing is animated, and afterFrame does
    // not run.
    if (!parts) return;
    engine::Ref<engine::Object> inner = parts->content;
    engine::tween::scale(*parts->frame, 1.f, kSeconds)
        .setEase(engine::Ease::OutBounce)
        .onComplete([inner, afterFrame = std::move(afterFrame)] {
            if (inner) engine::tween::scale(*inner, 1.f, kSeconds).setEase(engine::Ease::OutBounce);
            if (afterFrame) afterFrame();
        });
}

void close(engine::Object& panel, std::function<void()> afterHide) {
    const Parts* parts = partsOf(panel);
    if (!parts) return;
    markLeaving(panel, true);
    // The callbacks run after this call has returned, so they capture Refs and test them before
    // use instead of holding the panel by plain reference.
    engine::Ref<engine::Object> panelRef(panel);
    engine::Ref<engine::Object> frame = parts->frame;
    auto shrinkFrame = [panelRef, frame, afterHide = std::move(afterHide)] {
        if (!frame) return;
        engine::tween::scale(*frame, 0.f, kSeconds).setEase(engine::Ease::InBounce).onComplete([panelRef, afterHide] {
            if (panelRef) {
                panelRef->setActive(false);
                markLeaving(*panelRef, false);
            }
            if (afterHide) afterHide();
        });
    };
    if (engine::Object* inner = parts->content.get()) {
        engine::tween::scale(*inner, 0.f, kSeconds).setEase(engine::Ease::InBounce).onComplete(shrinkFrame);
    } else {
        shrinkFrame();
    }
}

}  // namespace game::popup
