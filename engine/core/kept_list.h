#pragma once
// The world's components of one kind in the order of its hierarchy, found
// again only when one has started or stopped taking part since (made,
// destroyed, switched, its object switched), not by a walk of the world
// every frame. The kind tells the list from its onEnable, onDisable and
// onDestroyComponent through `changed`.

#include <vector>

#include "engine/core/system.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class KeptList : public System {
public:
    /// Every component of the kind, switched on or not; the caller skips
    /// those that are off.
    static const std::vector<T*>& of(World& world) {
        KeptList& list = world.system<KeptList>();
        // While a scene is built its parts are not awake yet and say nothing.
        if (list.stale_ || world.building()) {
            list.items_ = world.findComponents<T>();
            list.stale_ = false;
        }
        return list.items_;
    }
    /// A component of the kind came, went or was switched. `made`: it came
    /// (the list is made if the world has none yet); otherwise a world
    /// without a list needs none.
    static void changed(World& world, bool made) {
        if (made) world.system<KeptList>().stale_ = true;
        else if (auto* list = world.findSystem<KeptList>()) list->stale_ = true;
    }

private:
    bool stale_ = true;
    std::vector<T*> items_;
};

}  // namespace engine
