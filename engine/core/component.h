#pragma once
// Components live on objects. Behaviours are components with the game's
// lifecycle callbacks: awake (when created), start (before their first
// frame), update, fixed update (each physics step), trigger enter/stay/exit,
// collisions, focus, quit and destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const { return object_->world(); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return !life_; }
    LifeToken lifeToken() const { return life_; }

    template <class T>
    T* get() const { return object_->get<T>(); }

    /// This component as a behaviour, or nullptr: the walks that deliver
    /// events ask this of every component, so it is no cast.
    Behaviour* asBehaviour();

protected:
    /// Engine-side hooks for when the component starts and stops taking part
    /// in the world (object activated or deactivated, component enabled or
    /// disabled, destroyed).
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// The object's world pose was set from outside (a teleport).
    virtual void onTeleport() {}
    virtual void onDestroyComponent() {}

private:
    friend class Object;
    friend class World;
    friend class Behaviour;
    void refreshLive();
    void kill();

    Object* object_ = nullptr;
    bool behaviour_ = false;  // a Behaviour (set by its constructor)
    bool enabled_ = true;
    bool live_ = false;
    bool awakened_ = false;
    LifeToken life_ = std::make_shared<const bool>(true);
};

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    /// Calls fn after `seconds` of scaled time, unless this behaviour is gone.
    /// The name is kept for logs and for cancelInvoke.
    void invoke(std::string name, float seconds, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;

    /// Starts a routine owned by this behaviour; it runs up to its first wait now.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    bool started() const { return started_; }

    // Lifecycle callbacks
    virtual void awake() {}
    virtual void start() {}
    // A behaviour that leaves one of these three as it is gets no more calls
    // of it after the first (the world skips it), which saves a call per
    // behaviour each frame; they are never meant to be called from an override.
    virtual void update() { skips_ |= kSkipsUpdate; }
    virtual void lateUpdate() { skips_ |= kSkipsLateUpdate; }
    virtual void fixedUpdate() { skips_ |= kSkipsFixedUpdate; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}
    virtual void onDestroy() {}
    /// Called on the frames the world holds its time (World::holdUntil), with
    /// the frame's unscaled seconds, and nothing else runs on them: a
    /// behaviour overrides it to keep something on screen alive meanwhile
    /// (a waiting line, a spinner). Ordinary behaviours leave it empty, so
    /// they, their timers and routines and the tweens all stay where they
    /// are. Only behaviours that have started hear it.
    virtual void heldUpdate(float /*unscaledDelta*/) {}

private:
    friend class World;
    static constexpr uint8_t kSkipsUpdate = 1, kSkipsLateUpdate = 2, kSkipsFixedUpdate = 4;
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t skips_ = 0;  // the callbacks it does not override, found on their first call
};

inline Behaviour* Component::asBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

}  // namespace engine
