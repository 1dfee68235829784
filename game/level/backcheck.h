#pragma once
// The terminal's back zone: parking here ends the level as a win once the
// help label says the objectives are done.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

inline constexpr const char* kParkAtTerminal = engine::lang::N_("Park Correctly To The Terminal");

class Backcheck : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Help;

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Park();
};

}  // namespace game
