#pragma once
// Routines: C++20 coroutines owned by a behaviour. Inside one:
//   co_await Seconds{3};            // three seconds of scaled time
//   co_await NextFrame{};           // the next frame
//   co_await WaitUntil{[&]{ ... }}; // checked once a frame
// A routine never resumes after its owner is destroyed or its routines are
// stopped; its frame is released then.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

using RoutineId = uint64_t;

class Routine {
public:
    enum class Wait { None, Frame, Seconds, Until };

    struct promise_type {
        Wait wait = Wait::None;
        float remaining = 0.f;
        std::function<bool()> until;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { release(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle releaseHandle() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    void release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Seconds {
    float value;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().remaining = value;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Frame; }
    void await_resume() const noexcept {}
};

class WaitUntil {
public:
    // The condition lives on the heap and is handed to the routine on
    // suspension, so the awaitable itself is trivially destructible: g++ 12
    // can destroy a co_await temporary twice, which would free a lambda's
    // captures twice.
    //
    // For the same reason a temporary condition must not own anything: pass
    // a lambda that captures by reference (or `this`), or a named one.
    template <class F>
    explicit WaitUntil(F&& fn) : condition_(new std::function<bool()>(std::forward<F>(fn))) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                      "co_await WaitUntil{...}: capture by reference, or name the lambda first");
    }

    bool await_ready() const { return *condition_ && (*condition_)(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Until;
        h.promise().until = std::move(*condition_);
        delete condition_;
        condition_ = nullptr;
    }
    void await_resume() {
        delete condition_;  // only still here when the condition held at once
        condition_ = nullptr;
    }

private:
    std::function<bool()>* condition_;
};

/// Runs the routines of the world, one step a frame, in scaled time.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId start(LifeToken owner, const void* ownerKey, Routine routine);
    void stop(RoutineId id);
    void stopAll(const void* ownerKey);
    /// Advances every routine by one frame of scaled time.
    void tick(float scaledDelta);
    size_t running() const;

private:
    struct Entry {
        RoutineId id;
        std::weak_ptr<const bool> owner;
        const void* ownerKey;
        Routine::Handle handle;
        bool fresh;  // started during this tick: waits begin next frame
    };
    void sweep();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool ticking_ = false;
    int resuming_ = 0;
};

}  // namespace engine
