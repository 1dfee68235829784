/*
 * Tracks whether a component takes part in the world and runs its hooks when that changes.
 * Switches of state meet in refreshLive, while kill ends the component for good; timers and
 * routines are passed on to the world.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    const bool now = life_ && enabled_ && awakened_ && object_->activeInHierarchy();
    if (now == live_) return;
    // Set before the hooks run, so they see the new state and a repeated refresh inside them
    // returns early.
    live_ = now;
    world().behavioursChanged();
    if (now) {
        onEnable();
        if (auto* b = asBehaviour()) world().queueStart(*b);
    } else {
        onDisable();
    }
}

// The life token goes last: destroyed() is still false inside these hooks, and a later kill does
// nothing. onDestroy is called only if the behaviour was awakened.
void Component::kill() {
    if (!life_) return;
    if (live_) {
        live_ = false;
        world().behavioursChanged();
        onDisable();
    }
    if (awakened_) {
        if (auto* b = asBehaviour()) b->onDestroy();
    }
    onDestroyComponent();
    life_.reset();
}

void Behaviour::invoke(std::string name, float seconds, std::function<void()> fn) {
    world().invoke(*this, std::move(name), seconds, std::move(fn));
}

void Behaviour::cancelInvoke(const std::string& name) { world().cancelInvoke(*this, name); }

bool Behaviour::isInvoking(const std::string& name) const { return world().isInvoking(*this, name); }

RoutineId Behaviour::startRoutine(Routine routine) {
    if (destroyed()) return 0;
    return world().routines().start(lifeToken(), this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Behaviour::stopAllRoutines() { world().routines().stopAll(this); }

}  // namespace engine
