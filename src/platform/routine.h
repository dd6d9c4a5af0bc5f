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
#include <memory>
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

// One suspended routine as a wait list holds it: the innermost routine to resume, and the
// slot and generation of the started routine it belongs to (a stopped one's are stale).
struct RoutineWaiter {
    std::coroutine_handle<> leaf;
    std::uint32_t slot;
    std::uint32_t generation;
};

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
        // Set when started (or, for a nested routine, copied from its caller when awaited),
        // so a routine that suspends files its own wait without asking the scheduler who it is.
        RoutineScheduler* scheduler = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;

        RoutineWaiter waiter(Handle leaf) const noexcept { return {leaf, slot, generation}; }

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
//
// A suspending routine appends itself to the list of its wait, and a pass over a list resumes
// each routine whose slot still has the listed generation: ending or stopping a routine bumps
// it. A routine that ends, or is stopped while it runs, keeps its frame until the pass (or the
// start() that ran it) is over, so a pass does nothing after a resume and touches only the
// list, an 8-byte slot and the routine's own frame.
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
    // Routines holding a slot: running ones, and during a pass those that ended in it.
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

    void resumeFrameWaiters();    // frame waits and game/real time waits that are due
    void resumePhysicsWaiters();  // after a physics step

    // Called from the awaiters of the routine suspending. The frame wait is inlined into
    // every routine: a compare, a 16-byte store and a pointer bump.
    void waitFrame(RoutineWaiter w) noexcept { frameWaiters_.push(w); }
    void wait(RoutineWaiter w, WaitKind kind, float seconds) noexcept;
    // The routine of `slot` returned or failed; a second call for the same run does nothing.
    void finish(std::uint32_t slot, std::uint32_t generation) noexcept;
    void fail(std::uint32_t slot, std::uint32_t generation, std::exception_ptr error) noexcept;

private:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // What a pass reads of a routine besides its frame: 8 bytes. A freed or ended slot has
    // a new generation, so a matching generation means the routine is running.
    struct Slot {
        std::uint32_t generation = 0;
        bool startedAnother = false;  // running, inside a routine it started from its step
    };
    static_assert(sizeof(Slot) == 8);
    // What only starting and stopping need, in its own array beside slots_.
    struct SlotOwner {
        Routine::Handle root;  // empty while the slot is free
        Component* owner = nullptr;
        std::uint32_t ownerIndex = 0;  // position in the owner's list of routines
    };
    // Waiters in the order they began to wait. Appending is a compare, a store and a pointer
    // bump, and growing is out of line, so the push inlined into every routine stays small.
    class WaiterList {
    public:
        void push(RoutineWaiter w) noexcept {
            if (next_ == limit_) return growAndPush(w);
            *next_++ = w;
        }
        const RoutineWaiter* begin() const { return items_.get(); }
        const RoutineWaiter* end() const { return next_; }
        bool empty() const { return next_ == items_.get(); }
        void clear() { next_ = items_.get(); }

    private:
        void growAndPush(RoutineWaiter w) noexcept;
        std::unique_ptr<RoutineWaiter[]> items_;
        RoutineWaiter* next_ = nullptr;   // one past the last listed
        RoutineWaiter* limit_ = nullptr;  // one past the room
    };
    struct TimedWaiter {  // the wake time goes with the wait, so slots need not hold it
        RoutineWaiter waiter;
        double wakeAt;
    };

    bool current(const RoutineWaiter& w) const { return slots_[w.slot].generation == w.generation; }
    void resume(const RoutineWaiter& w) {
        resuming_ = w.slot;
        // A copy: libc++ 13 (the browser build) has no const resume().
        std::coroutine_handle<> leaf = w.leaf;
        leaf.resume();  // the routine files its next wait itself as it suspends
    }
    Routine::Handle detach(std::uint32_t slot);  // makes the slot's waits and handles stale
    void release(std::uint32_t slot);             // of a routine that is not running
    void endWhenPassIsOver(std::uint32_t slot);   // of a routine that is running
    void freeEnded();
    void resumeList(WaiterList& list);
    void resumeTimers(std::vector<TimedWaiter>& list, double now);

    Log& log_;
    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<SlotOwner> owners_;  // parallel to slots_
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> ended_;  // slots whose frames go once the pass is over
    WaiterList frameWaiters_, physicsWaiters_, scratch_;
    std::vector<TimedWaiter> gameTimeWaiters_, realTimeWaiters_, timerScratch_;
    std::uint32_t resuming_ = kNoSlot;  // slot of the routine being resumed; start() restores it after
};

inline void Routine::FrameAwaiter::await_suspend(Handle h) noexcept {
    const promise_type& p = h.promise();
    p.scheduler->waitFrame(p.waiter(h));
}

inline void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    const promise_type& p = h.promise();
    p.scheduler->wait(p.waiter(h), kind, seconds);
}

}  // namespace fg
