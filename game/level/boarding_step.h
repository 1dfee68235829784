#pragma once
// How a walking passenger looks as it reaches the bus door: the last stretch
// before the door's volume plays the step up into the bus, timed to end as
// the passenger boards. Only the look: the walk and the boarding stay as
// CrowdWalk has them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/model_animator.h"

namespace game {

class BoardingStep : public engine::Behaviour {
public:
    /// The door's volume ("Finish") and its depth along the walk.
    engine::Ref<engine::Object> Door;
    float DoorDepth = 0.8f;
    /// The passenger's own reach: it boards when this much of it touches the volume.
    float Radius = 0.3f;
    /// Metres before boarding at which the step begins.
    float Lead = 0.8f;
    /// The clips the look plays.
    engine::Ref<engine::ModelAnimator> Animator;
    std::string Clip = "StepUp";

    /// Metres still to walk before the passenger boards (along its heading).
    float toBoard() const;
    bool stepping() const { return stepping_; }

protected:
    void update() override;

private:
    bool stepping_ = false;
};

}  // namespace game
