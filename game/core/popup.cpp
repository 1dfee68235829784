#include "game/core/popup.h"

#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace game::popup {

namespace {
engine::Object* content(engine::Object* frame, int contentIndex) {
    return frame && contentIndex >= 0 ? frame->child(size_t(contentIndex)) : nullptr;
}
}  // namespace

void open(engine::Object& panel, int frameIndex, int contentIndex, std::function<void()> afterFrame) {
    panel.setActive(true);
    engine::Object* frame = panel.child(size_t(frameIndex));
    if (!frame) return;
    engine::Ref<engine::Object> inner = content(frame, contentIndex);
    engine::tween::scale(*frame, 1.f, kSeconds)
        .setEase(engine::Ease::OutBounce)
        .onComplete([inner, afterFrame = std::move(afterFrame)] {
            if (inner) engine::tween::scale(*inner, 1.f, kSeconds).setEase(engine::Ease::OutBounce);
            if (afterFrame) afterFrame();
        });
}

void close(engine::Object& panel, int frameIndex, int contentIndex, std::function<void()> afterHide) {
    engine::Ref<engine::Object> panelRef(panel);
    engine::Ref<engine::Object> frame = panel.child(size_t(frameIndex));
    auto shrinkFrame = [panelRef, frame, afterHide = std::move(afterHide)] {
        if (!frame) return;
        engine::tween::scale(*frame, 0.f, kSeconds).setEase(engine::Ease::InBounce).onComplete([panelRef, afterHide] {
            if (panelRef) panelRef->setActive(false);
            if (afterHide) afterHide();
        });
    };
    if (engine::Object* inner = content(frame.get(), contentIndex)) {
        engine::tween::scale(*inner, 0.f, kSeconds).setEase(engine::Ease::InBounce).onComplete(shrinkFrame);
    } else {
        shrinkFrame();
    }
}

}  // namespace game::popup
