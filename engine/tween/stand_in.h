#pragma once
// Shows its object in place of another until that one first becomes active,
// then hides itself for good: figures idling at a stop stand in for the
// crowd that later walks aboard from the same spots.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

class StandIn : public Behaviour {
public:
    Ref<Object> replacedBy;

protected:
    void update() override;
};

}  // namespace engine
