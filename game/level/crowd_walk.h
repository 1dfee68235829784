#pragma once
// A waiting passenger: walks ahead at 1 m/s and boards (hides) on reaching
// the "Finish" volume at the bus door.
#include "engine/core/component.h"

namespace game {

class CrowdWalk : public engine::Behaviour {
public:
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
