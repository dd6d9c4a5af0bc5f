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
    p.continuation = parent;
    return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;  // a nested routine hands back to its caller
    if (p.scheduler) p.scheduler->finish();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (scheduler) scheduler->fail(std::current_exception());
    continuation = {};  // a failed routine does not go back to its caller
}

// ---- scheduler ---------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (SlotOwner& o : owners_)
        if (o.root) o.root.destroy();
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
        owners_.emplace_back();
    }
    Slot& s = slots_[index];
    s.leaf = root;
    s.wait = WaitKind::None;
    s.finished = s.stopRequested = s.running = false;
    SlotOwner& o = owners_[index];
    o.root = root;
    o.owner = owner;
    root.promise().scheduler = this;
    const RoutineHandle handle{index, s.generation};
    if (owner) {
        o.ownerIndex = static_cast<std::uint32_t>(owner->routines_.size());
        owner->routines_.push_back(index);
    }
    const std::uint32_t outer = resuming_;  // a routine may start another: it goes on after
    resume(index);
    resuming_ = outer;
    return isRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle && handle.slot < slots_.size() && slots_[handle.slot].generation == handle.generation &&
           !slots_[handle.slot].stopRequested;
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

void RoutineScheduler::WaiterList::growAndPush(Waiter w) {
    items_.resize(std::max<std::size_t>(64, items_.size() * 2));
    items_[size_++] = w;
}

void RoutineScheduler::fileTimedWait(std::uint32_t slot, WaitKind kind) {
    const Waiter w{slot, slots_[slot].generation};
    switch (kind) {
        case WaitKind::PhysicsStep: physicsWaiters_.push(w); break;
        case WaitKind::GameTime: gameTimeWaiters_.push_back({w, static_cast<double>(time_.time) + suspendedSeconds_}); break;
        case WaitKind::RealTime:
            realTimeWaiters_.push_back({w, static_cast<double>(time_.realtimeSinceStartup) + suspendedSeconds_});
            break;
        case WaitKind::Frame:
        case WaitKind::None: break;
    }
}

void RoutineScheduler::fail(std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const Component* owner = owners_[resuming_].owner;
    log_.error((owner ? owner->typeName() : std::string("(no component)")) + " routine: " + what);
    slots_[resuming_].finished = true;
}

// Inline so the loops in resumeList and resumeTimers make no extra call per routine.
inline void RoutineScheduler::resume(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.running = true;
    s.wait = WaitKind::None;
    resuming_ = slot;
    suspendedKind_ = WaitKind::None;
    s.leaf.resume();  // may grow slots_ and resume others (a routine started inside): re-read after
    Slot& after = slots_[slot];
    after.running = false;
    const WaitKind kind = suspendedKind_;
    // Ended, failed, stopped meanwhile, or (never, with the awaiters above) suspended without a wait.
    if (after.finished || after.stopRequested || kind == WaitKind::None) return release(slot);
    after.leaf = suspendedLeaf_;
    after.wait = kind;
    if (kind == WaitKind::Frame) frameWaiters_.push({slot, after.generation});
    else fileTimedWait(slot, kind);
}

void RoutineScheduler::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    SlotOwner& o = owners_[slot];
    Routine::Handle root = o.root;  // not const: older libc++ has no const destroy()
    Component* owner = o.owner;
    const std::uint32_t ownerIndex = o.ownerIndex;
    o.root = {};
    o.owner = nullptr;
    s.leaf = {};
    s.wait = WaitKind::None;
    ++s.generation;  // waiters and handles still naming this slot are now stale
    free_.push_back(slot);
    if (owner) {
        // Swap-remove from the owner's list, keeping the moved slot's position right.
        auto& list = owner->routines_;
        if (ownerIndex < list.size() && list[ownerIndex] == slot) {
            list[ownerIndex] = list.back();
            owners_[list[ownerIndex]].ownerIndex = ownerIndex;
            list.pop_back();
        }
    }
    if (root) root.destroy();  // destroys nested routines with it
}

void RoutineScheduler::resumeList(WaiterList& list, WaitKind kind) {
    if (list.empty()) return;
    std::swap(list, scratch_);  // routines that wait again land in the (now empty) list
    // Frames lie wherever the heap put them: ask for the frame a few routines ahead early.
    constexpr std::ptrdiff_t kAhead = 8;
    const Waiter* w = scratch_.begin();
    const Waiter* const end = scratch_.end();
    for (; end - w > kAhead; ++w) {
        __builtin_prefetch(slots_[w[kAhead].slot].leaf.address());
        if (current(*w, kind)) resume(w->slot);
    }
    for (; w != end; ++w)
        if (current(*w, kind)) resume(w->slot);
    scratch_.clear();
}

void RoutineScheduler::resumeTimers(std::vector<TimedWaiter>& list, double now, WaitKind kind) {
    if (list.empty()) return;
    std::swap(list, timerScratch_);
    for (const TimedWaiter& t : timerScratch_) {
        if (!current(t.waiter, kind)) continue;
        if (t.wakeAt <= now) resume(t.waiter.slot);
        else list.push_back(t);
    }
    timerScratch_.clear();
}

void RoutineScheduler::resumeFrameWaiters() {
    resumeList(frameWaiters_, WaitKind::Frame);
    resumeTimers(gameTimeWaiters_, static_cast<double>(time_.time), WaitKind::GameTime);
    resumeTimers(realTimeWaiters_, static_cast<double>(time_.realtimeSinceStartup), WaitKind::RealTime);
}

void RoutineScheduler::resumePhysicsWaiters() { resumeList(physicsWaiters_, WaitKind::PhysicsStep); }

}  // namespace fg
