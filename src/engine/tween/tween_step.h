#pragma once
// Advancing, ending and recycling tweens; shared by the system and the handles.
#include "engine/tween/tween_pool.h"

namespace fg::detail {

// Makes handles and reads them; the only code that sees a handle's fields.
struct TweenAccess {
    static TweenHandle make(const std::shared_ptr<TweenPool>& pool, std::uint32_t slot, std::uint32_t generation) {
        return TweenHandle(pool, slot, generation);
    }
    static std::uint32_t slot(const TweenHandle& h) { return h.slot_; }
    // The live tween a handle names, or nullptr; `pool` keeps its pool alive meanwhile.
    static TweenData* find(const TweenHandle& h, std::shared_ptr<TweenPool>& pool) {
        pool = h.pool_.lock();
        return pool ? pool->find(h.slot_, h.generation_) : nullptr;
    }
    static bool same(const TweenHandle& a, const TweenHandle& b) {
        return !a.pool_.owner_before(b.pool_) && !b.pool_.owner_before(a.pool_) && a.slot_ == b.slot_ &&
               a.generation_ == b.generation_;
    }
};

// A fresh tween in a free slot, due to first advance in the next frame.
TweenHandle makeTween(const std::shared_ptr<TweenPool>& pool, TweenData*& out);

// False once the target or the linked object has been destroyed.
bool targetsAlive(const TweenData& t);

// Advances by `dt` seconds of the tween's time; may complete it.
void advanceTween(TweenPool& pool, TweenData& t, float dt);

// Ends a live tween: where it is, or at its end value with its completion callback.
void endTween(TweenPool& pool, TweenData& t, bool complete);

// Returns the slots of ended tweens to the free list.
void releaseEnded(TweenPool& pool);

}  // namespace fg::detail
