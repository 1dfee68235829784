#pragma once
// The world: owns every object, runs the frame, loads scenes, keeps time,
// timers and routines. One world is current at a time (engine::world()).
//
// A frame, top to bottom:
//   pending scene switch (background load)   -> starts of newly live behaviours
//   -> systems' frame start (input to its receivers) -> fixed steps (behaviours, then systems)  -> update -> timers -> routines
//   -> systems' update (tweens...) -> late update -> end of frame (scene load,
//   freeing destroyed objects)
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

/// A scene loading in the background; done once the world has switched.
class AsyncLoad {
public:
    bool isDone() const { return done_; }
    const std::string& scene() const { return scene_; }

private:
    friend class World;
    std::string scene_;
    int framesLeft_ = 2;
    bool done_ = false;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    /// Whether the frames are drawn (a headless run draws none): work done
    /// only for the eye, that no rule reads, may leave itself out when not.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }

    // Objects
    Object& create(std::string name, Object* parent = nullptr);
    /// First active object with the tag, or nullptr.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    /// First active object with the name, at any depth.
    Object* find(std::string_view name) const;
    /// Live components of a type, active objects only unless asked.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* root : roots_) {
            auto part = root->getAllInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (Object* root : roots_) {
            if (T* t = root->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Scenes
    /// Registers a scene; the first one registered is the start scene.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    const std::vector<std::string>& sceneNames() const { return sceneOrder_; }
    const std::string& sceneName() const { return sceneName_; }
    /// Replaces the current scene, destroying every object not kept across
    /// scenes. Inside a frame the switch happens at the end of that frame.
    void loadScene(const std::string& name);
    /// Loads over later frames, then switches.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    void loadStartScene();
    /// True while a scene builder runs; awake calls wait until it returns.
    bool building() const { return building_ > 0; }

    // Time and the frame
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// Runs one frame; false when it was held (see holdUntil) and covered no time.
    bool frame(float unscaledDelta);
    /// Holds game time until `ready` answers true (asked at the start of each
    /// frame): meanwhile frames still come, so the window answers and draws,
    /// but they cover no time and run nothing. `then` runs at the start of
    /// the first frame that covers time again. A hold begun by a start also
    /// keeps that frame from covering time, so everything that started with
    /// it sees time resume together. A destroyed owner lets go.
    /// Behaviours that override Behaviour::heldUpdate are the one exception:
    /// it runs on every held frame (the one a start began the hold in too)
    /// with the unscaled delta, so a screen can show that it is waiting.
    void holdUntil(const Behaviour& owner, std::function<bool()> ready, std::function<void()> then);
    bool holding() const { return !holds_.empty(); }
    /// Focus gained (true) or lost (false): every live behaviour hears it.
    void setFocus(bool focused);
    bool focused() const { return focused_; }
    /// The quit step: every behaviour's quit callback, then every object destroyed.
    void quit();
    bool quitting() const { return quitting_; }

    // Timers and routines
    void invoke(Behaviour& owner, std::string name, float seconds, std::function<void()> fn);
    void cancelInvoke(const Behaviour& owner, const std::string& name);
    bool isInvoking(const Behaviour& owner, const std::string& name) const;
    RoutineScheduler& routines() { return routines_; }
    size_t timerCount() const { return timers_.size(); }

    // Systems
    template <class T>
    T& system() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systemIndex_[std::type_index(typeid(T))] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class Object;
    friend class Component;
    friend class Behaviour;

    struct Timer {
        std::weak_ptr<const bool> owner;
        const Behaviour* ownerKey;
        std::string name;
        float remaining;
        std::function<void()> fn;
    };

    struct Hold {
        std::weak_ptr<const bool> owner;
        std::function<bool()> ready;
        std::function<void()> then;
    };

    void pollHolds();
    void runHeldUpdates(float unscaledDelta);
    void componentAdded(Component& c);
    void retagged(Object& o, const std::string& oldTag);
    void pruneTagIndex();
    void wake(Component& c);
    void queueStart(Behaviour& b);
    void objectDestroyed(Object& o);
    void switchScene(const std::string& name);
    void runStarts();
    void runTimers(float dt);
    void endOfFrame();
    void forEachBehaviour(const std::function<void(Behaviour&)>& fn);
    /// The started, live behaviours that take the callback `skip` names, in
    /// the order they were made, each looked at when its turn comes (one made
    /// live or dead by an earlier one's call is heard, or not, accordingly).
    /// Most of the world's behaviours sleep (hidden levels, inactive panels)
    /// and most of the rest leave out two of the three callbacks: each walk
    /// goes over its own list of the running ones that take it, kept until
    /// one comes or goes, or one is found not to take it after all; if one
    /// comes or goes during the walk, the rest of it looks at every behaviour.
    template <class Call>
    void eachStarted(uint8_t skip, Call call) {
        const size_t n = behaviours_.size();
        auto takes = [skip](const Behaviour* b) { return b->isActiveAndEnabled() && b->started_ && !(b->skips_ & skip); };
        Running& running = running_[skip == Behaviour::kSkipsUpdate ? 0 : skip == Behaviour::kSkipsLateUpdate ? 1 : 2];
        if (running.at != changes_ || running.list.size() > n) {
            running.list.clear();
            for (size_t i = 0; i < n; ++i)
                if (takes(behaviours_[i])) running.list.push_back(i);
            running.at = changes_;
        }
        const uint64_t at = changes_;
        size_t from = 0;  // the first behaviour not yet looked at
        for (size_t k = 0; k < running.list.size() && changes_ == at; ++k) {
            const size_t i = running.list[k];
            from = i + 1;
            Behaviour* b = behaviours_[i];
            if (!takes(b)) continue;
            call(*b);
            // Its first call found it does not take this one: left out next time.
            if (b->skips_ & skip) running.at = ~uint64_t{0};
        }
        if (changes_ == at) return;
        for (size_t i = from; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (takes(b)) call(*b);
        }
    }
    /// A behaviour came or went (made live, started, added, removed).
    void behavioursChanged() { ++changes_; }

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // Tagged objects by tag, in creation order ("Untagged" is not kept).
    std::map<std::string, std::vector<Object*>, std::less<>> tagged_;
    uint64_t nextSerial_ = 0;
    std::vector<Behaviour*> behaviours_;
    struct Running {
        std::vector<size_t> list;  // indices of the live, started ones that take the callback, as of `at`
        uint64_t at = ~uint64_t{0};
    };
    Running running_[3];  // update, lateUpdate, fixedUpdate
    uint64_t changes_ = 0;
    std::vector<Component*> pendingWake_;
    std::deque<Ref<Behaviour>> pendingStart_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool needsCompaction_ = false;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::vector<std::string> sceneOrder_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    int building_ = 0;
    bool inFrame_ = false;

    Time time_;
    bool focused_ = true;
    bool quitting_ = false;
    bool drawn_ = true;
    std::vector<Timer> timers_;
    std::vector<Hold> holds_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systemIndex_;

    World* previous_ = nullptr;
};

/// The current world.
inline World& world() { return World::current(); }

}  // namespace engine
