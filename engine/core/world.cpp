/*
 * Drives the game loop and owns the objects, systems, scenes, timers and holds it works on.
 * Components are registered and woken as they are added, or after the builder returns while a
 * scene is being built; frame() then carries behaviours through starts, fixed steps, updates and
 * late updates. Destruction is split: an object is marked first, and endOfFrame() later takes it
 * out of the lists, so raw pointers stay readable while callbacks run. Callbacks may add
 * behaviours, timers, holds or systems, which is why many loops go by index or over copies.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/free_memory.h"
#include "engine/core/log.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    // Objects go first: their components may still talk to the systems.
    for (Object* root : std::vector<Object*>(roots_)) root->destroy();
    // The lists that point into objects are emptied before the objects are freed, and the systems
    // outlast both.
    timers_.clear();
    holds_.clear();
    tagged_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    objects_.clear();
    graveyard_.clear();
    systems_.clear();
    systemIndex_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

Object& World::create(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& o = *owned;
    o.serial_ = nextSerial_++;
    objects_.push_back(std::move(owned));
    // A destroyed parent is treated as none, so the object becomes a root instead of hanging under
    // something about to be freed.
    if (parent && !parent->destroyed()) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    return o;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

// Runs after o.tag_ has changed, so the old tag has to be passed in to find the list to leave.
void World::retagged(Object& o, const std::string& oldTag) {
    if (oldTag != kUntagged) {
        if (auto it = tagged_.find(oldTag); it != tagged_.end()) std::erase(it->second, &o);
    }
    if (o.tag_ == kUntagged) return;
    // With serials 3 and 9 listed, an object numbered 5 goes between them, so findWithTag() still
    // returns the oldest active match however late it was tagged.
    auto& list = tagged_[o.tag_];
    // Creation order, as a scan of every object would meet them.
    list.insert(std::upper_bound(list.begin(), list.end(), &o,
                                 [](const Object* a, const Object* b) { return a->serial_ < b->serial_; }),
                &o);
}

// Must run before these objects leave the graveyard, since it reads destroyed_ through raw
// pointers.
void World::pruneTagIndex() {
    for (auto it = tagged_.begin(); it != tagged_.end();) {
        std::erase_if(it->second, [](const Object* o) { return o->destroyed_; });
        it = it->second.empty() ? tagged_.erase(it) : std::next(it);
    }
}

Object* World::findWithTag(std::string_view tag) const {
    if (tag == kUntagged) {
        for (const auto& o : objects_) {
            if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
        }
        return nullptr;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (Object* o : it->second) {
        if (!o->destroyed_ && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    if (tag == kUntagged) {
        for (const auto& o : objects_) {
            if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
        }
        return out;
    }
    if (auto it = tagged_.find(tag); it != tagged_.end()) {
        for (Object* o : it->second) {
            if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
        }
    }
    return out;
}

Object* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

void World::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name again swaps its builder but keeps its place in the order, so the start
    // scene does not change.
    if (!scenes_.count(name)) sceneOrder_.push_back(name);
    scenes_[std::move(name)] = std::move(builder);
}

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("no scene named \"" + name + "\"");
        return;
    }
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        switchScene(name);
    }
}

// The load is a countdown, not work on another thread: framesLeft_ starts at 2, the first frame to
// reach the countdown makes it 1, the next makes it 0 and switches. A newer request replaces one
// still waiting; the handle of a replaced or unknown scene never reports done.
std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene_ = name;
    if (!hasScene(name)) {
        log::error("no scene named \"" + name + "\"");
        return load;
    }
    asyncLoad_ = load;
    return load;
}

void World::loadStartScene() {
    if (sceneOrder_.empty()) {
        log::warning("no scenes registered; running an empty world");
        return;
    }
    switchScene(sceneOrder_.front());
}

void World::switchScene(const std::string& name) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
    for (Object* root : std::vector<Object*>(roots_)) {
        if (!root->keep_) root->destroy();
    }
    // Timers and routines of destroyed owners die with them; a scene change
    // never carries them over.
    sceneName_ = name;
    pendingScene_.clear();
    auto it = scenes_.find(name);
    // A counter, since a builder that loads another scene outside a frame nests a second switch;
    // only the outermost one wakes components.
    ++building_;
    const size_t firstNew = pendingWake_.size();
    (void)firstNew;
    it->second(*this);
    --building_;
    // What the old scene and the build freed (a level's parsed models among
    // it) is given back before the new scene's first frame adds its own.
    giveBackFreedMemory();
    if (building_ == 0) {
        // Wake what the builder made, in creation order, now that its fields are wired.
        std::vector<Component*> wake;
        wake.swap(pendingWake_);
        for (Component* c : wake) {
            if (!c->destroyed() && c->object_->activeInHierarchy()) this->wake(*c);
        }
    }
}

void World::componentAdded(Component& c) {
    if (auto* b = c.asBehaviour()) {
        behaviours_.push_back(b);
        behavioursChanged();
    }
    if (building_ > 0) {
        pendingWake_.push_back(&c);
    } else if (c.object_->activeInHierarchy()) {
        wake(c);
    }
}

void World::wake(Component& c) {
    if (c.awakened_ || c.destroyed()) return;
    // Set before the call, so an awake that leads back here does not run twice.
    c.awakened_ = true;
    if (auto* b = c.asBehaviour()) b->awake();
    if (!c.destroyed()) c.refreshLive();
}

void World::queueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStart_.push_back(Ref<Behaviour>(b));
}

void World::objectDestroyed(Object&) { needsCompaction_ = true; }

void World::runStarts() {
    // Behaviours made live by another's start join the end of this pass, so
    // they start before their first frame too.
    while (!pendingStart_.empty()) {
        Ref<Behaviour> ref = pendingStart_.front();
        pendingStart_.pop_front();
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour that is inactive now can be queued again
        // later.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        // Marked before start() and counted as a change: eachStarted() caches lists of started
        // behaviours and rebuilds them when the count moves.
        b->started_ = true;
        behavioursChanged();
        b->start();
    }
}

void World::invoke(Behaviour& owner, std::string name, float seconds, std::function<void()> fn) {
    // The life token tells when the owner is gone; the plain pointer is only compared, to match an
    // owner in cancelInvoke() and isInvoking().
    timers_.push_back(Timer{owner.lifeToken(), &owner, std::move(name), seconds, std::move(fn)});
}

void World::cancelInvoke(const Behaviour& owner, const std::string& name) {
    for (auto& t : timers_) {
        // Cancelling only drops the token; runTimers() sweeps the entry later, so a timer callback
        // may cancel timers during the walk.
        if (t.ownerKey == &owner && t.name == name) t.owner.reset();
    }
}

bool World::isInvoking(const Behaviour& owner, const std::string& name) const {
    for (const auto& t : timers_) {
        if (t.ownerKey == &owner && t.name == name && !t.owner.expired()) return true;
    }
    return false;
}

// A timer of 0.05 s at 0.02 s a frame goes 0.03, 0.01, -0.01 and fires on the third frame. Timers
// added by a callback lie past n and begin counting next frame.
void World::runTimers(float dt) {
    const size_t n = timers_.size();
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        if (timers_[i].owner.expired()) continue;
        timers_[i].remaining -= dt;
        if (timers_[i].remaining > 0.f) continue;
        // Moved out and marked spent before the call, because the callback may add timers and so
        // reallocate the vector; it may also invoke the same name again.
        auto fn = std::move(timers_[i].fn);
        timers_[i].owner.reset();
        if (fn) fn();
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.owner.expired(); }),
                  timers_.end());
}

void World::forEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->isActiveAndEnabled()) fn(*b);
    }
}

void World::holdUntil(const Behaviour& owner, std::function<bool()> ready, std::function<void()> then) {
    holds_.push_back(Hold{owner.lifeToken(), std::move(ready), std::move(then)});
}

void World::pollHolds() {
    for (size_t i = 0; i < holds_.size();) {
        Hold& h = holds_[i];
        if (h.owner.expired()) {
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (h.ready && h.ready()) {
            // Taken out and erased first, so then() may begin a new hold, which this same pass
            // goes on to poll.
            auto then = std::move(h.then);
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
            if (then) then();
        } else {
            ++i;
        }
    }
}

void World::runHeldUpdates(float unscaledDelta) {
    // A scene change asked for meanwhile waits for the end of a frame.
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    forEachBehaviour([unscaledDelta](Behaviour& b) {
        if (b.started_) b.heldUpdate(unscaledDelta);
    });
    inFrame_ = wasInFrame;
}

bool World::frame(float unscaledDelta) {
    if (!holds_.empty()) {
        // A hold released here lets this very frame cover time; while one remains, the frame ends
        // before the clock, the async countdown and endOfFrame().
        pollHolds();
        if (!holds_.empty()) {
            runHeldUpdates(unscaledDelta);
            return false;
        }
    }
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * std::max(0.f, time_.timeScale);
    time_.unscaledTime += unscaledDelta;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    if (asyncLoad_ && --asyncLoad_->framesLeft_ <= 0) {
        auto load = std::move(asyncLoad_);
        load->done_ = true;
        switchScene(load->scene_);
    }

    runStarts();
    if (!holds_.empty()) {
        // A start began a hold: this frame covers no time either.
        time_.unscaledTime -= time_.unscaledDeltaTime;
        // Both clocks are wound back and the deltas zeroed, but frameCount keeps this frame.
        time_.time -= time_.deltaTime;
        time_.unscaledDeltaTime = time_.deltaTime = 0.f;
        runHeldUpdates(unscaledDelta);
        inFrame_ = false;
        endOfFrame();
        return false;
    }

    // By index: a system may be created on first use while another runs.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameStart();

    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    // From an empty accumulator and with 0.02 s steps, a 0.05 s frame runs two and carries 0.01 s
    // over. A 0.2 s frame runs the full 8, and the 0.04 s left is thrown away so that slow frames
    // do not pile up more and more steps.
    while (time_.fixedAccumulator >= time_.fixedDeltaTime) {
        if (steps == time_.maxFixedSteps) {
            time_.fixedAccumulator = 0.0;  // too far behind: drop the rest
            break;
        }
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        ++steps;
        eachStarted(Behaviour::kSkipsFixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(time_.fixedDeltaTime);
    }

    eachStarted(Behaviour::kSkipsUpdate, [](Behaviour& b) { b.update(); });
    runTimers(time_.deltaTime);
    routines_.tick(time_.deltaTime);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->update(time_.deltaTime);
    eachStarted(Behaviour::kSkipsLateUpdate, [](Behaviour& b) { b.lateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateUpdate(time_.deltaTime);
    inFrame_ = false;
    endOfFrame();
    return true;
}

void World::endOfFrame() {
    if (!pendingScene_.empty()) {
        // A copy: switchScene() clears pendingScene_ and goes on reading the name.
        const std::string name = pendingScene_;
        switchScene(name);
    }
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return b->destroyed(); }),
                      behaviours_.end());
    behavioursChanged();
    pendingWake_.erase(std::remove_if(pendingWake_.begin(), pendingWake_.end(),
                                      [](Component* c) { return c->destroyed(); }),
                       pendingWake_.end());
    pruneTagIndex();
    // Free destroyed objects now that nothing of this frame refers to them.
    auto dead = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<Object>& o) { return !o->destroyed_; });
    // The graveyard delays freeing by one compaction: objects destroyed earlier go now, while
    // those of this round stay readable until the next one.
    graveyard_.clear();
    std::move(dead, objects_.end(), std::back_inserter(graveyard_));
    objects_.erase(dead, objects_.end());
}

void World::setFocus(bool focused) {
    // Stored first, so callbacks that ask focused() get the new state.
    focused_ = focused;
    forEachBehaviour([focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void World::quit() {
    if (quitting_) return;
    quitting_ = true;
    forEachBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
    for (Object* root : std::vector<Object*>(roots_)) root->destroy();
    endOfFrame();
}

}  // namespace engine
