#pragma once
// A world-wide system (physics, tweens, rendering data): called around the
// behaviours at fixed points of every frame. Systems are created on first use
// with World::system<T>().

namespace engine {

class System {
public:
    virtual ~System() = default;
    /// At the start of every frame that covers time, after the starts and
    /// before the fixed steps: the frame's input goes to its receivers here.
    virtual void frameStart() {}
    /// After the behaviours' fixed update, once per physics step.
    virtual void fixedStep(float /*dt*/) {}
    /// After the behaviours' update, timers and routines.
    virtual void update(float /*scaledDt*/) {}
    /// After the behaviours' late update.
    virtual void lateUpdate(float /*scaledDt*/) {}
    /// Before the objects of the old scene are destroyed.
    virtual void sceneUnloading() {}
};

}  // namespace engine
