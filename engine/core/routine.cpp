#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("routine stopped by an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId RoutineScheduler::start(LifeToken owner, const void* ownerKey, Routine routine) {
    Routine::Handle h = routine.releaseHandle();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{id, owner, ownerKey, h, ticking_});
    // Run to the first wait at once, as the caller expects.
    ++resuming_;
    h.resume();
    --resuming_;
    // `entries_` may have grown while the routine ran; find ours again.
    for (auto& x : entries_) {
        if (x.id == id) {
            if (x.handle && x.handle.done()) {
                x.handle.destroy();
                x.handle = {};
            }
            break;
        }
    }
    sweep();
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id == id && e.handle) {
            // A routine may stop itself from inside; never destroy a running frame.
            e.owner.reset();
        }
    }
    sweep();
}

void RoutineScheduler::stopAll(const void* ownerKey) {
    for (auto& e : entries_) {
        if (e.ownerKey == ownerKey) e.owner.reset();
    }
    sweep();
}

void RoutineScheduler::tick(float scaledDelta) {
    ticking_ = true;
    // Index loop: routines started during the tick are appended and wait.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || entries_[i].owner.expired()) continue;
        if (entries_[i].fresh) {
            entries_[i].fresh = false;
            continue;
        }
        auto& p = entries_[i].handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
            case Routine::Wait::Frame: ready = true; break;
            case Routine::Wait::Seconds:
                p.remaining -= scaledDelta;
                ready = p.remaining <= 0.f;
                break;
            case Routine::Wait::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        Routine::Handle h = entries_[i].handle;
        p.wait = Routine::Wait::None;
        p.until = nullptr;
        ++resuming_;
        h.resume();
        --resuming_;
        // entries_ may have reallocated: look the entry up by index again.
        if (h.done()) {
            for (auto& x : entries_) {
                if (x.handle == h) {
                    x.handle.destroy();
                    x.handle = {};
                }
            }
        }
    }
    ticking_ = false;
    sweep();
}

void RoutineScheduler::sweep() {
    // Never release a frame while some routine is running: it may be the one
    // that asked for the stop.
    if (ticking_ || resuming_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        Entry& e = entries_[r];
        if (e.handle && e.owner.expired()) {
            e.handle.destroy();
            e.handle = {};
        }
        if (e.handle) entries_[w++] = e;
    }
    entries_.resize(w);
}

size_t RoutineScheduler::running() const {
    size_t n = 0;
    for (const auto& e : entries_) {
        if (e.handle && !e.owner.expired()) ++n;
    }
    return n;
}

}  // namespace engine
