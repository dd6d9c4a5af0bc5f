/*
 * Lets callers change, end and compare a tween through a handle. The setters look the tween up by
 * slot and generation and do nothing once it has ended or its pool is gone, so a chain of them on
 * a stale handle has no effect.
 */
#include "engine/tween/tween_step.h"

namespace fg {

using detail::TweenAccess;
using detail::TweenData;
using detail::TweenPool;

namespace {

template <class F>
void edit(const TweenHandle& h, F&& change) {
    // Keeps the pool alive until change has returned; the handle itself holds only a weak
    // reference.
    std::shared_ptr<TweenPool> pool;
    if (TweenData* t = TweenAccess::find(h, pool)) change(*t);
}

}  // namespace

bool TweenHandle::isActive() const {
    std::shared_ptr<TweenPool> pool;
    const TweenData* t = TweenAccess::find(*this, pool);
    // The alive flag drops only when the tween is next advanced after its target died, so the life
    // tokens are checked too.
    return t && detail::targetsAlive(*t);
}

void TweenHandle::kill(bool complete) {
    std::shared_ptr<TweenPool> pool;
    if (TweenData* t = TweenAccess::find(*this, pool)) detail::endTween(*pool, *t, complete);
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    edit(*this, [&](TweenData& t) {
        t.ease = ease;
        // applyFraction prefers a curve to the ease, so a curve left here would hide the new ease.
        t.curve.reset();
    });
    return *this;
}

TweenHandle& TweenHandle::setEase(AnimationCurve curve) {
    edit(*this, [&](TweenData& t) { t.curve = std::move(curve); });
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    edit(*this, [&](TweenData& t) {
        // A negative count repeats without end; 0 plays once, like 1.
        t.loops = loops;
        t.loopType = type;
    });
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // Read only until the tween starts; for a delayed call this replaces the waiting time.
    edit(*this, [&](TweenData& t) { t.delay = seconds; });
    return *this;
}

TweenHandle& TweenHandle::setUpdate(bool unscaledTime) {
    edit(*this, [&](TweenData& t) { t.unscaled = unscaledTime; });
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    edit(*this, [&](TweenData& t) { t.onComplete = std::move(callback); });
    return *this;
}

TweenHandle& TweenHandle::setLink(const Object& owner) {
    edit(*this, [&](TweenData& t) { t.linkLife = owner.lifeToken(); });
    return *this;
}

bool TweenHandle::operator==(const TweenHandle& other) const { return TweenAccess::same(*this, other); }

}  // namespace fg
