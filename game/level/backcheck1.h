#pragma once
// A stop's back zone: parking the tail in it (nose in the front zone) runs
// the boarding sequence.
#include "engine/core/instance.h"

namespace game {

class Backcheck1 : public engine::Behaviour {
public:
    static inline engine::Instance<Backcheck1> instance;

    int TotalPassengers = 0;

    void awake() override;
};

}  // namespace game
