#pragma once
// On the bus: passing a checkpoint (a volume tagged "Respawn") makes it the
// point the SOS panel's respawn returns to.
#include "engine/core/component.h"

namespace game {

class RespawnLocation : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
