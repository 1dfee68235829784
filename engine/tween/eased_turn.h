#pragma once
// Shows a sudden turn of the parent as a swing: the object keeps its last
// shown rotation (in the grandparent's frame) and eases it to its parent's
// over `seconds`, by turning itself in its parent's frame. The parent's own
// angles stay exactly what was set; only how it looks lags behind. A door
// leaf's mesh under its hinge uses it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace engine {

class EasedTurn : public Behaviour {
public:
    float seconds = 0.5f;
    Ease ease = Ease::OutQuad;

protected:
    void start() override;
    void update() override;

private:
    Quat target_{1.f, 0.f, 0.f, 0.f};  // the parent's local rotation last seen
    Quat from_{1.f, 0.f, 0.f, 0.f};    // shown when the parent last turned
    Quat shown_{1.f, 0.f, 0.f, 0.f};
    float elapsed_ = 0.f;
};

}  // namespace engine
