#pragma once
// Single-instance base: finds the one live T in the loaded scenes or creates
// it on an object of its own that survives scene changes. Once that instance
// has been destroyed, nothing creates another for the rest of the run.
//
//   if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
//
// T derives from Singleton<T> and names itself with
//   static constexpr const char* kTypeName = "SoundManager";
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The one instance, found or created; nullptr after it was destroyed
    /// (or when no world runs).
    static T* Instance();

    /// Forgets the instance and the destroyed mark (a new run in the same
    /// process, as in tests).
    static void ResetForNewRun() {
        std::lock_guard<std::mutex> hold(_lock);
        _instance.reset();
        applicationIsQuitting = false;
    }

protected:
    // The instance's object is going away: no more sound for this run.
    void onDestroy() override { applicationIsQuitting = true; }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    const std::string typeName = T::kTypeName;
    if (applicationIsQuitting) {
        engine::log::warning("[Singleton] Instance '" + typeName +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(_lock);
    if (_instance) return _instance.get();

    engine::World* world = engine::World::currentOrNull();
    if (!world) return nullptr;
    const auto found = world->findComponents<T>();
    _instance = found.empty() ? engine::Ref<T>() : engine::Ref<T>(*found.front());
    if (found.size() > 1) {
        engine::log::error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
            "the scene might fix it.");
        return _instance.get();
    }
    if (found.empty()) {
        engine::Object& holder = world->create("(singleton) " + typeName);
        T& created = holder.add<T>();
        _instance = engine::Ref<T>(created);
        holder.keepAcrossScenes();
        engine::log::info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                          holder.name() + "' was created to survive scene loads.");
    } else {
        engine::log::info("[Singleton] Using instance already created: " + found.front()->object().name());
    }
    return _instance.get();
}

}  // namespace game
