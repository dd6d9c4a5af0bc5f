/*
 * Runs a tween's life: makeTween fills a slot, advanceTween consumes the delay, captures the start
 * value and then writes an eased value each frame, endTween finishes it, and releaseEnded recycles
 * the slot. Ending merely clears the alive flag; the slot and its functions stay intact until
 * releaseEnded, so a tween can be ended from inside its own callback. User code runs through
 * guarded, which logs exceptions and lets the other tweens go on.
 */
#include "engine/tween/tween_step.h"

#include <algorithm>
#include <cmath>

namespace fg::detail {

namespace {

// Frame times are floats; without a little slack 18 frames of 1/60 s could fall short
// of a 0.3 s tween by a rounding error and take a 19th frame.
constexpr double kSlack = 1e-5;

int totalLoops(const TweenData& t) { return t.loops < 0 ? -1 : std::max(1, t.loops); }

// Loops count from 0, so a yoyo runs backwards in loops 1, 3, 5 and so on.
bool backwards(const TweenData& t, std::int64_t loop) { return t.loopType == LoopType::Yoyo && (loop & 1) != 0; }

void start(TweenData& t) {
    // Set before the getter runs, so a getter that throws does not make the start repeat every
    // frame.
    t.started = true;
    if (t.kind == TweenKind::Move) t.from = glm::vec4(t.transform->position(), 0.0f);
    else if (t.kind == TweenKind::Value) t.from = t.get();
}

void apply(TweenData& t, const glm::vec4& v) {
    if (t.kind == TweenKind::Move) {
        // Reads the position afresh so that axes outside the mask keep what other code or another
        // tween has written.
        glm::vec3 p = t.transform->position();
        for (int axis = 0; axis < 3; ++axis)
            if (t.axes & (1u << axis)) p[axis] = v[axis];
        t.transform->setPosition(p);
    } else if (t.alphaOnly) {
        glm::vec4 c = t.get();
        c.a = v.w;
        t.set(c);
    } else {
        t.set(v);
    }
}

void applyFraction(TweenData& t) {
    // Needs a duration above 0; advanceTween ends shorter tweens before reaching this.
    float u = static_cast<float>(std::clamp(t.elapsed / t.duration, 0.0, 1.0));
    // Mirrored before easing, so the way back retraces the way out: a quarter into a backward loop
    // samples at 0.75.
    if (backwards(t, t.loopsDone)) u = 1.0f - u;
    const float e = t.curve ? t.curve->evaluate(u) : easeValue(t.ease, u);
    apply(t, t.from + (t.goal - t.from) * e);
}

template <class F>
void guarded(TweenPool& pool, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        pool.world.log().error(std::string("Tween ") + what + " failed: " + e.what());
    } catch (...) {
        pool.world.log().error(std::string("Tween ") + what + " failed: unknown exception");
    }
}

}  // namespace

TweenHandle makeTween(const std::shared_ptr<TweenPool>& pool, TweenData*& out) {
    std::uint32_t slot;
    if (!pool->freeSlots.empty()) {
        slot = pool->freeSlots.back();
        pool->freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pool->slots.size());
        pool->slots.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *pool->slots[slot];
    // The generation survives the reset; starting again at 0 could let an old handle match the new
    // tween.
    const std::uint32_t generation = t.generation;
    t = TweenData{};
    t.generation = generation;
    t.alive = true;
    t.bornFrame = pool->world.time().frameCount;
    pool->running.push_back(slot);
    out = &t;
    return TweenAccess::make(pool, slot, generation);
}

bool targetsAlive(const TweenData& t) {
    // A token that was never set puts no condition on the tween.
    return (!t.targetLife || t.targetLife->object) && (!t.linkLife || t.linkLife->object);
}

void advanceTween(TweenPool& pool, TweenData& t, float dt) {
    if (!targetsAlive(t)) {
        t.alive = false;
        return;
    }
    double d = dt;
    if (!t.started) {
        if (d <= 0.0) return;  // paused before it began: the start value is read later
        const double wait = t.delay - t.delayed;
        if (wait > kSlack && d < wait - kSlack) {
            t.delayed += d;
            return;
        }
        // Time beyond the delay goes into the first loop: with 0.02 s left to wait and a 0.03 s
        // frame, the tween starts 0.01 s in.
        d = std::max(0.0, d - std::max(0.0, wait));
        t.delayed = t.delay;
        if (t.kind == TweenKind::Call) {
            endTween(pool, t, true);
            return;
        }
        guarded(pool, "start", [&] { start(t); });
    }
    if (t.duration <= 0.0f) {
        endTween(pool, t, true);
        return;
    }
    t.elapsed += d;
    if (t.elapsed >= t.duration - kSlack) {
        // One long frame can finish several loops: with a duration of 0.5 and 1.1 s elapsed, two
        // loops are done and 0.1 s carries over.
        const auto finished = static_cast<std::int64_t>(std::floor((t.elapsed + kSlack) / t.duration));
        const int total = totalLoops(t);
        if (total >= 0 && t.loopsDone + finished >= total) {
            endTween(pool, t, true);
            return;
        }
        t.loopsDone += finished;
        // A loop counted as finished thanks to the slack would leave a tiny negative remainder, so
        // it is cut at 0.
        t.elapsed = std::max(0.0, t.elapsed - static_cast<double>(finished) * t.duration);
    }
    guarded(pool, "update", [&] { applyFraction(t); });
}

void endTween(TweenPool& pool, TweenData& t, bool complete) {
    if (!t.alive) return;
    // Cleared before any user code runs, so a callback that kills this tween returns at the check
    // above instead of completing it twice.
    t.alive = false;
    if (!complete || !targetsAlive(t)) return;
    if (t.kind != TweenKind::Call) {
        guarded(pool, "completion", [&] {
            // A tween completed during its delay has no start value yet, and a yoyo may have to
            // end there.
            if (!t.started) start(t);
            const int total = totalLoops(t);
            // A yoyo with 2 loops finishes on backward loop 1, hence at its start value. An
            // endless tween completed by hand goes to the goal.
            apply(t, total > 0 && backwards(t, total - 1) ? t.from : t.goal);
        });
    }
    // Moved out first: the callback may start tweens or kill this one.
    std::function<void()> call = std::move(t.call);
    std::function<void()> done = std::move(t.onComplete);
    if (call) guarded(pool, "delayed call", call);
    if (done) guarded(pool, "completion callback", done);
}

void releaseEnded(TweenPool& pool) {
    std::size_t kept = 0;
    for (std::uint32_t slot : pool.running) {
        TweenData& t = *pool.slots[slot];
        if (t.alive) {
            // Compacts in place, which keeps the survivors in creation order.
            pool.running[kept++] = slot;
            continue;
        }
        // Makes handles to the ended tween stop matching before the slot can be reused.
        ++t.generation;
        t.get = nullptr;
        t.set = nullptr;
        t.call = nullptr;
        t.onComplete = nullptr;
        t.curve.reset();
        t.targetLife.reset();
        t.linkLife.reset();
        pool.freeSlots.push_back(slot);
    }
    pool.running.resize(kept);
}

}  // namespace fg::detail
