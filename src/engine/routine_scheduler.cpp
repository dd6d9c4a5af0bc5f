#include "platform/component.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"

#include <algorithm>

namespace fg {

// ---- awaiters ----------------------------------------------------------------------

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    const promise_type& caller = parent.promise();
    p.scheduler = caller.scheduler;
    p.slot = caller.slot;
    p.generation = caller.generation;
    p.continuation = parent;
    return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;  // a nested routine hands back to its caller
    if (p.scheduler) p.scheduler->finish(p.slot, p.generation);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (scheduler) scheduler->fail(slot, generation, std::current_exception());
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
        index = static_cast<std::uint32_t>(generations_.size());
        generations_.push_back(0);
        owners_.emplace_back();
    }
    SlotOwner& o = owners_[index];
    o.root = root;
    o.owner = owner;
    Routine::promise_type& p = root.promise();
    p.scheduler = this;
    p.slot = index;
    p.generation = generations_[index];
    const RoutineHandle handle{index, p.generation};
    if (owner) {
        o.ownerIndex = static_cast<std::uint32_t>(owner->routines_.size());
        owner->routines_.push_back(index);
    }
    ++running_;
    root.resume();  // files its first wait itself, or ends
    if (--running_ == 0) freeEnded();
    return isRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle && handle.slot < generations_.size() && generations_[handle.slot] == handle.generation;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    // While routines run, the one stopped may be one of them: it goes on to its next wait,
    // which is stale, and its frame goes when they are done.
    if (running_ > 0) endWhenRoutinesAreDone(handle.slot);
    else release(handle.slot);
}

void RoutineScheduler::stopAllOf(Component& owner) {
    const std::vector<std::uint32_t> slots = owner.routines_;
    for (std::uint32_t slot : slots) stop({slot, generations_[slot]});
}

void RoutineScheduler::WaiterList::growAndPush(RoutineWaiter w) noexcept {
    const std::size_t size = static_cast<std::size_t>(next_ - items_.get());
    const std::size_t room = std::max<std::size_t>(64, size * 2);
    auto grown = std::make_unique<RoutineWaiter[]>(room);
    std::copy(items_.get(), next_, grown.get());
    items_ = std::move(grown);
    next_ = items_.get() + size;
    limit_ = items_.get() + room;
    *next_++ = w;
}

void RoutineScheduler::wait(RoutineWaiter w, WaitKind kind, float seconds) noexcept {
    switch (kind) {
        case WaitKind::Frame: frameWaiters_.push(w); break;
        case WaitKind::PhysicsStep: physicsWaiters_.push(w); break;
        case WaitKind::GameTime: gameTimeWaiters_.push_back({w, static_cast<double>(time_.time) + seconds}); break;
        case WaitKind::RealTime:
            realTimeWaiters_.push_back({w, static_cast<double>(time_.realtimeSinceStartup) + seconds});
            break;
        case WaitKind::None: break;
    }
}

void RoutineScheduler::finish(std::uint32_t slot, std::uint32_t generation) noexcept {
    // A routine stopped while it ran, or one that failed, has ended already.
    if (generations_[slot] == generation) endWhenRoutinesAreDone(slot);
}

void RoutineScheduler::fail(std::uint32_t slot, std::uint32_t generation, std::exception_ptr error) noexcept {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const Component* owner = owners_[slot].owner;
    log_.error((owner ? owner->typeName() : std::string("(no component)")) + " routine: " + what);
    finish(slot, generation);
}

Routine::Handle RoutineScheduler::detach(std::uint32_t slot) {
    SlotOwner& o = owners_[slot];
    Component* owner = o.owner;
    const std::uint32_t ownerIndex = o.ownerIndex;
    o.owner = nullptr;
    ++generations_[slot];  // waiters and handles still naming this slot are now stale
    if (owner) {
        // Swap-remove from the owner's list, keeping the moved slot's position right.
        auto& list = owner->routines_;
        if (ownerIndex < list.size() && list[ownerIndex] == slot) {
            list[ownerIndex] = list.back();
            owners_[list[ownerIndex]].ownerIndex = ownerIndex;
            list.pop_back();
        }
    }
    return std::exchange(o.root, {});
}

void RoutineScheduler::release(std::uint32_t slot) {
    Routine::Handle root = detach(slot);  // not const: older libc++ has no const destroy()
    free_.push_back(slot);
    if (root) root.destroy();  // destroys nested routines with it
}

void RoutineScheduler::endWhenRoutinesAreDone(std::uint32_t slot) {
    // The root stays in its slot, ownerless, until freeEnded destroys it.
    owners_[slot].root = detach(slot);
    ended_.push_back(slot);
}

void RoutineScheduler::freeEnded() {
    // Destroying a frame runs its locals' destructors, which may end more routines.
    while (!ended_.empty()) {
        const std::uint32_t slot = ended_.back();
        ended_.pop_back();
        Routine::Handle root = std::exchange(owners_[slot].root, {});
        free_.push_back(slot);
        if (root) root.destroy();
    }
}

void RoutineScheduler::resumeList(WaiterList& list) {
    if (list.empty()) return;
    std::swap(list, scratch_);  // routines that wait again land in the (now empty) list
    ++running_;
    // Frames lie wherever the heap put them: ask for the frame a few routines ahead early.
    constexpr std::ptrdiff_t kAhead = 8;
    const RoutineWaiter* w = scratch_.begin();
    const RoutineWaiter* const end = scratch_.end();
    const RoutineWaiter* const aheadEnd = end - std::min<std::ptrdiff_t>(kAhead, end - w);
    for (; w != aheadEnd; ++w) {
        __builtin_prefetch(w[kAhead].leaf.address());
        if (current(*w)) std::coroutine_handle<>(w->leaf).resume();  // a copy: libc++ 13 has no const resume()
    }
    for (; w != end; ++w)
        if (current(*w)) std::coroutine_handle<>(w->leaf).resume();
    scratch_.clear();
    if (--running_ == 0) freeEnded();
}

void RoutineScheduler::resumeTimers(std::vector<TimedWaiter>& list, double now) {
    if (list.empty()) return;
    std::swap(list, timerScratch_);
    ++running_;
    for (const TimedWaiter& t : timerScratch_) {
        if (!current(t.waiter)) continue;
        if (t.wakeAt <= now) std::coroutine_handle<>(t.waiter.leaf).resume();
        else list.push_back(t);
    }
    timerScratch_.clear();
    if (--running_ == 0) freeEnded();
}

void RoutineScheduler::resumeFrameWaiters() {
    resumeList(frameWaiters_);
    resumeTimers(gameTimeWaiters_, static_cast<double>(time_.time));
    resumeTimers(realTimeWaiters_, static_cast<double>(time_.realtimeSinceStartup));
}

void RoutineScheduler::resumePhysicsWaiters() { resumeList(physicsWaiters_); }

}  // namespace fg
