#include "platform/component.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"

#include <algorithm>

namespace fg {

// ---- awaiters ----------------------------------------------------------------------

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    p.scheduler = parent.promise().scheduler;
    p.slot = parent.promise().slot;
    p.continuation = parent;
    return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;  // a nested routine hands back to its caller
    if (p.scheduler) p.scheduler->finish(p.slot);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (scheduler) scheduler->fail(slot, std::current_exception());
    continuation = {};  // a failed routine does not go back to its caller
}

// ---- scheduler ---------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.used && s.root) s.root.destroy();
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.root = root;
    s.leaf = root;
    s.owner = owner;
    s.wait = WaitKind::None;
    s.used = true;
    s.finished = s.stopRequested = s.running = false;
    root.promise().scheduler = this;
    root.promise().slot = index;
    const RoutineHandle handle{index, s.generation};
    if (owner) {
        s.ownerIndex = static_cast<std::uint32_t>(owner->routines_.size());
        owner->routines_.push_back(index);
    }
    resume(index);
    return isRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle && handle.slot < slots_.size() && slots_[handle.slot].used &&
           slots_[handle.slot].generation == handle.generation && !slots_[handle.slot].stopRequested;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.running) {
        s.stopRequested = true;  // cannot destroy a frame that is executing; done when it yields
        return;
    }
    release(handle.slot);
}

void RoutineScheduler::stopAllOf(Component& owner) {
    const std::vector<std::uint32_t> slots = owner.routines_;
    for (std::uint32_t slot : slots) stop({slot, slots_[slot].generation});
}

void RoutineScheduler::suspendOther(Slot& s, std::uint32_t slot, WaitKind kind, float seconds) {
    const Waiter w{slot, s.generation};
    switch (kind) {
        case WaitKind::Frame: frameWaiters_.push_back(w); break;
        case WaitKind::PhysicsStep: physicsWaiters_.push_back(w); break;
        case WaitKind::GameTime:
            s.wakeAt = static_cast<double>(time_.time) + seconds;
            gameTimeWaiters_.push_back(w);
            break;
        case WaitKind::RealTime:
            s.wakeAt = static_cast<double>(time_.realtimeSinceStartup) + seconds;
            realTimeWaiters_.push_back(w);
            break;
        case WaitKind::None: break;
    }
}

void RoutineScheduler::fail(std::uint32_t slot, std::exception_ptr error) {
    Slot& s = slots_[slot];
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string owner = s.owner ? s.owner->typeName() : std::string("(no component)");
    log_.error(owner + " routine: " + what);
    s.finished = true;
}

void RoutineScheduler::finish(std::uint32_t slot) { slots_[slot].finished = true; }

void RoutineScheduler::resume(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.running = true;
    s.wait = WaitKind::None;
    s.leaf.resume();  // may grow slots_: re-read the slot after
    Slot& after = slots_[slot];
    after.running = false;
    if (after.finished || after.stopRequested) release(slot);
}

void RoutineScheduler::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle root = s.root;
    Component* owner = s.owner;
    const std::uint32_t ownerIndex = s.ownerIndex;
    s.root = {};
    s.leaf = {};
    s.owner = nullptr;
    s.used = false;
    s.wait = WaitKind::None;
    ++s.generation;  // waiters still listed for this slot are now stale
    free_.push_back(slot);
    if (owner) {
        // Swap-remove from the owner's list, keeping the moved slot's position right.
        auto& list = owner->routines_;
        if (ownerIndex < list.size() && list[ownerIndex] == slot) {
            list[ownerIndex] = list.back();
            slots_[list[ownerIndex]].ownerIndex = ownerIndex;
            list.pop_back();
        }
    }
    if (root) root.destroy();  // destroys nested routines with it
}

bool RoutineScheduler::current(const Waiter& w, WaitKind kind) const {
    const Slot& s = slots_[w.slot];
    return s.used && s.generation == w.generation && s.wait == kind && !s.stopRequested;
}

void RoutineScheduler::resumeList(std::vector<Waiter>& list) {
    if (list.empty()) return;
    std::swap(list, scratch_);  // routines that wait again land in the (now empty) list
    const WaitKind kind = &list == &frameWaiters_ ? WaitKind::Frame : WaitKind::PhysicsStep;
    for (const Waiter& w : scratch_)
        if (current(w, kind)) resume(w.slot);
    scratch_.clear();
}

void RoutineScheduler::resumeTimers(std::vector<Waiter>& list, double now) {
    if (list.empty()) return;
    const WaitKind kind = &list == &gameTimeWaiters_ ? WaitKind::GameTime : WaitKind::RealTime;
    std::swap(list, scratch_);
    for (const Waiter& w : scratch_) {
        if (!current(w, kind)) continue;
        if (slots_[w.slot].wakeAt <= now) resume(w.slot);
        else list.push_back(w);
    }
    scratch_.clear();
}

void RoutineScheduler::resumeFrameWaiters() {
    resumeList(frameWaiters_);
    resumeTimers(gameTimeWaiters_, static_cast<double>(time_.time));
    resumeTimers(realTimeWaiters_, static_cast<double>(time_.realtimeSinceStartup));
}

void RoutineScheduler::resumePhysicsWaiters() { resumeList(physicsWaiters_); }

}  // namespace fg
