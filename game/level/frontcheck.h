#pragma once
// A bay's front zone: while the bus's nose (layer "Front") is inside, the
// bay's back zone is live, so the tail reaching it means the bus is parked.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Frontcheck : public engine::Behaviour {
public:
    engine::Ref<engine::Object> back;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
