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

    // A frame wait carries nothing, so its awaiter takes no room in the routine's frame.
    struct FrameAwaiter {
        bool await_ready() const noexcept { return false; }
        inline void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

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
        // Set when started (or, for a nested routine, when awaited). The scheduler knows which
        // routine it is resuming, so the promise stays two pointers and the frame small.
        RoutineScheduler* scheduler = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        FrameAwaiter await_transform(WaitFrame) noexcept { return {}; }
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

    // Called from the awaiters, always for the routine being resumed: they only note the
    // wait, which the resume that is running files once the routine has suspended. That
    // keeps the code inlined into every routine at two stores.
    void suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds = 0.0f) {
        suspendedLeaf_ = leaf;
        suspendedKind_ = kind;
        suspendedSeconds_ = seconds;
    }
    void fail(std::exception_ptr error);
    void finish() { slots_[resuming_].finished = true; }

private:
    // What every resume touches, kept to 16 bytes so a frame's resumes stream through few
    // cache lines. A released slot has a new generation, so a matching generation also
    // means the slot is in use.
    struct Slot {
        std::coroutine_handle<> leaf;  // the innermost routine, resumed next
        std::uint32_t generation = 0;
        WaitKind wait = WaitKind::None;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
    };
    static_assert(sizeof(Slot) == sizeof(void*) + 8);  // 16 bytes with 8-byte pointers
    // What only starting and stopping need, in its own array beside slots_.
    struct SlotOwner {
        Routine::Handle root;  // empty while the slot is free
        Component* owner = nullptr;
        std::uint32_t ownerIndex = 0;  // position in the owner's list of routines
    };
    struct Waiter {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    // Waiters in the order they began to wait. Appending is a store and an increment and
    // growing is out of line, so the suspend inlined into every routine saves no registers.
    class WaiterList {
    public:
        void push(Waiter w) {
            if (size_ == items_.size()) return growAndPush(w);
            items_[size_++] = w;
        }
        const Waiter* begin() const { return items_.data(); }
        const Waiter* end() const { return items_.data() + size_; }
        bool empty() const { return size_ == 0; }
        void clear() { size_ = 0; }

    private:
        void growAndPush(Waiter w);
        std::vector<Waiter> items_;  // the first size_ are listed
        std::size_t size_ = 0;
    };
    struct TimedWaiter {  // the wake time goes with the wait, so slots need not hold it
        Waiter waiter;
        double wakeAt;
    };

    void resume(std::uint32_t slot);
    void fileTimedWait(std::uint32_t slot, WaitKind kind);  // files a wait of the other kinds
    void release(std::uint32_t slot);
    void resumeList(WaiterList& list, WaitKind kind);
    void resumeTimers(std::vector<TimedWaiter>& list, double now, WaitKind kind);
    bool current(const Waiter& w, WaitKind kind) const {
        const Slot& s = slots_[w.slot];
        return s.generation == w.generation && s.wait == kind && !s.stopRequested;
    }

    Log& log_;
    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<SlotOwner> owners_;  // parallel to slots_
    std::vector<std::uint32_t> free_;
    WaiterList frameWaiters_, physicsWaiters_, scratch_;
    std::vector<TimedWaiter> gameTimeWaiters_, realTimeWaiters_, timerScratch_;
    std::uint32_t resuming_ = 0;  // slot of the routine running now; start() restores it after
    // The wait the routine being resumed has just begun (WaitKind::None while it runs).
    std::coroutine_handle<> suspendedLeaf_;
    WaitKind suspendedKind_ = WaitKind::None;
    float suspendedSeconds_ = 0.0f;
};

inline void Routine::FrameAwaiter::await_suspend(Handle h) noexcept {
    h.promise().scheduler->suspend(h, WaitKind::Frame);
}

inline void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    h.promise().scheduler->suspend(h, kind, seconds);
}

}  // namespace fg
