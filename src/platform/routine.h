#pragma once
// Timed routines: C++20 coroutines started on a component.
//
//   fg::Routine Blink() { while (true) { flip(); co_await fg::WaitSeconds{0.5f}; } }
//   startRoutine(Blink());
//
// The first step runs at once inside startRoutine. A routine stops when it returns, when
// it is stopped by its handle, or when its object is deactivated or destroyed. A routine
// may co_await another Routine, which then runs to its end before the caller goes on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace fg {

class RoutineScheduler;
class Component;
class Log;
struct Time;

struct WaitFrame {};                        // resumes in the next frame's routine phase
struct WaitPhysicsStep {};                  // resumes after the next physics step
struct WaitSeconds { float seconds = 0; };  // game time (scaled; stands still at time scale 0)
struct WaitRealSeconds { float seconds = 0; };  // real time

enum class WaitKind : std::uint8_t { None, Frame, PhysicsStep, GameTime, RealTime };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        inline void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitFrame) noexcept { return {WaitKind::Frame, 0}; }
        WaitAwaiter await_transform(WaitPhysicsStep) noexcept { return {WaitKind::PhysicsStep, 0}; }
        WaitAwaiter await_transform(WaitSeconds w) noexcept { return {WaitKind::GameTime, w.seconds}; }
        WaitAwaiter await_transform(WaitRealSeconds w) noexcept { return {WaitKind::RealTime, w.seconds}; }
        NestedAwaiter await_transform(Routine&& nested) noexcept { return {nested.handle_}; }
        NestedAwaiter await_transform(Routine& nested) noexcept { return {nested.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

// Owns every running routine and resumes them at the frame's routine phase and after
// physics steps. Engine-internal; components use Component::startRoutine/stopRoutine.
class RoutineScheduler {
public:
    RoutineScheduler(Log& log, const Time& time) : log_(log), time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. Returns an empty handle when the routine ended in it.
    RoutineHandle start(Routine routine, Component* owner);
    void stop(RoutineHandle handle);
    void stopAllOf(Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

    void resumeFrameWaiters();    // frame waits and game/real time waits that are due
    void resumePhysicsWaiters();  // after a physics step

    // Called from the awaiters.
    void suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, float seconds) {
        Slot& s = slots_[slot];
        s.leaf = leaf;
        s.wait = kind;
        if (kind == WaitKind::Frame) frameWaiters_.push_back({slot, s.generation});  // the common case
        else suspendOther(s, slot, kind, seconds);
    }
    void fail(std::uint32_t slot, std::exception_ptr error);
    void finish(std::uint32_t slot);

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        Component* owner = nullptr;
        double wakeAt = 0;
        std::uint32_t ownerIndex = 0;  // position in the owner's list of routines
        std::uint32_t generation = 0;
        WaitKind wait = WaitKind::None;
        bool used = false;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
    };
    struct Waiter {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    void suspendOther(Slot& s, std::uint32_t slot, WaitKind kind, float seconds);
    void resume(std::uint32_t slot);
    void release(std::uint32_t slot);
    void resumeList(std::vector<Waiter>& list);
    void resumeTimers(std::vector<Waiter>& list, double now);
    bool current(const Waiter& w, WaitKind kind) const;

    Log& log_;
    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Waiter> frameWaiters_, physicsWaiters_, gameTimeWaiters_, realTimeWaiters_;
    std::vector<Waiter> scratch_;
};

inline void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    h.promise().scheduler->suspend(h.promise().slot, h, kind, seconds);
}

}  // namespace fg
