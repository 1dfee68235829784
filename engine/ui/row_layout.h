#pragma once
// Keeps a row of elements centred on their parent: the active ones side by
// side, `spacing` apart, so hiding one (a button a screen does not offer)
// leaves no gap. The items keep their y; only their x is set.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"

namespace engine {

class RowLayout : public Behaviour {
public:
    std::vector<Ref<Object>> items;
    float spacing = 16.f;

    /// Places the active items now (also done after every frame's update).
    void arrange() {
        float width = 0.f;
        int shown = 0;
        for (const auto& o : items) {
            if (!o || !o->activeSelf() || !o->get<Rect>()) continue;
            width += o->get<Rect>()->size.x;
            ++shown;
        }
        if (shown == 0) return;
        width += spacing * float(shown - 1);
        float x = -width / 2.f;
        for (const auto& o : items) {
            if (!o || !o->activeSelf() || !o->get<Rect>()) continue;
            const float w = o->get<Rect>()->size.x;
            Vec3 p = o->localPosition();
            p.x = x + w / 2.f;
            o->setLocalPosition(p);
            x += w + spacing;
        }
    }

protected:
    void lateUpdate() override { arrange(); }
};

}  // namespace engine
