/*
 * Creates tweens for positions, colours, plain values and delayed calls, finds them again by
 * target, and advances them once per frame. The factories fill a slot from makeTween and return a
 * handle, on which callers can still set ease, loops or delay, because a new tween is not advanced
 * in the frame that made it. Values of different sizes travel as vec4, so the stepping code needs
 * one path. lateFrame does the advancing and afterwards recycles whatever has ended.
 */
#include "engine/tween/tween_step.h"

#include <stdexcept>

namespace fg {

using detail::TweenData;
using detail::TweenKind;

namespace {

// A target is recognised by address alone. The base reference gives one address for an object
// whichever derived type the caller holds.
const void* identity(const Object& o) { return static_cast<const void*>(&o); }
const void* identity(const Transform& t) { return static_cast<const void*>(&t); }

}  // namespace

// The pool is shared so that handles can refer to it weakly and notice when the system is gone.
Tweens::Tweens(World& world) : world_(world), pool_(std::make_shared<detail::TweenPool>(world)) {}

Tweens::~Tweens() = default;

Tweens& Tweens::of(World& world) {
    if (Tweens* t = world.system<Tweens>()) return *t;
    throw std::logic_error("this world has no tween system: add fg::Tweens with World::addSystem (the app's wiring does)");
}

// ---- making tweens ---------------------------------------------------------------

TweenHandle Tweens::move(Transform& target, const glm::vec3& to, float seconds) {
    TweenData* t = nullptr;
    TweenHandle h = detail::makeTween(pool_, t);
    t->kind = TweenKind::Move;
    t->axes = 0b111;
    t->transform = &target;
    // Recorded under the Transform's address, so it is the Transform overloads of kill and
    // isTweening that find this tween, although its life follows the game object.
    t->target = identity(target);
    t->targetLife = target.gameObject().lifeToken();
    t->goal = glm::vec4(to, 0.0f);
    t->duration = seconds;
    return h;
}

TweenHandle Tweens::moveX(Transform& target, float x, float seconds) {
    TweenHandle h = move(target, glm::vec3(x, 0.0f, 0.0f), seconds);
    // Narrows the mask that move set to all three axes; the zeros passed for the other axes are
    // then never written. This is in time because the tween is not advanced before the next frame.
    pool_->slots[detail::TweenAccess::slot(h)]->axes = 0b001;
    return h;
}

TweenHandle Tweens::moveY(Transform& target, float y, float seconds) {
    TweenHandle h = move(target, glm::vec3(0.0f, y, 0.0f), seconds);
    pool_->slots[detail::TweenAccess::slot(h)]->axes = 0b010;
    return h;
}

TweenHandle Tweens::moveZ(Transform& target, float z, float seconds) {
    TweenHandle h = move(target, glm::vec3(0.0f, 0.0f, z), seconds);
    pool_->slots[detail::TweenAccess::slot(h)]->axes = 0b100;
    return h;
}

TweenHandle Tweens::addColor(const Object& target, VecGet get, VecSet set, const glm::vec4& to, float seconds,
                             bool alphaOnly) {
    TweenData* t = nullptr;
    TweenHandle h = detail::makeTween(pool_, t);
    t->kind = TweenKind::Value;
    t->dims = 4;
    // With alphaOnly, apply reads the current colour and replaces only its alpha, so the red,
    // green and blue of the goal are ignored.
    t->alphaOnly = alphaOnly;
    t->get = std::move(get);
    t->set = std::move(set);
    t->goal = to;
    t->duration = seconds;
    t->target = identity(target);
    t->targetLife = target.lifeToken();
    return h;
}

namespace {

// Wraps a getter and setter of a glm vector (or float) type as the pool's vec4 pair.
template <class V>
void setAccessors(TweenData& t, std::function<V()> get, std::function<void(V)> set) {
    if constexpr (std::is_same_v<V, float>) {
        t.dims = 1;
        // A float travels in x and the unused components stay 0; widen lays out the goal in the
        // same way, so start and goal line up component by component.
        t.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
        t.set = [set = std::move(set)](const glm::vec4& v) { set(v.x); };
    } else {
        t.dims = static_cast<std::uint8_t>(V::length());
        t.get = [get = std::move(get)] {
            glm::vec4 r(0.0f);
            const V v = get();
            for (int i = 0; i < V::length(); ++i) r[i] = v[i];
            return r;
        };
        t.set = [set = std::move(set)](const glm::vec4& v) {
            V r;
            for (int i = 0; i < V::length(); ++i) r[i] = v[i];
            set(r);
        };
    }
}

template <class V>
glm::vec4 widen(const V& v) {
    if constexpr (std::is_same_v<V, float>) {
        return glm::vec4(v, 0.0f, 0.0f, 0.0f);
    } else {
        glm::vec4 r(0.0f);
        for (int i = 0; i < V::length(); ++i) r[i] = v[i];
        return r;
    }
}

template <class V>
TweenHandle valueTween(const std::shared_ptr<detail::TweenPool>& pool, std::function<V()> get,
                       std::function<void(V)> set, const V& to, float seconds) {
    TweenData* t = nullptr;
    TweenHandle h = detail::makeTween(pool, t);
    t->kind = TweenKind::Value;
    // No target or life token is set here: such a tween cannot be killed by target, and it ends
    // with an object only if the caller uses setLink.
    setAccessors(*t, std::move(get), std::move(set));
    t->goal = widen(to);
    t->duration = seconds;
    return h;
}

}  // namespace

TweenHandle Tweens::to(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return valueTween(pool_, std::move(get), std::move(set), to, seconds);
}

TweenHandle Tweens::to(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                       float seconds) {
    return valueTween(pool_, std::move(get), std::move(set), to, seconds);
}

TweenHandle Tweens::to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                       float seconds) {
    return valueTween(pool_, std::move(get), std::move(set), to, seconds);
}

TweenHandle Tweens::to(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                       float seconds) {
    return valueTween(pool_, std::move(get), std::move(set), to, seconds);
}

TweenHandle Tweens::to(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                       float seconds) {
    TweenHandle h = valueTween(pool_, std::move(get), std::move(set), to, seconds);
    // The handle was made just above, so its slot index is valid and still belongs to this tween.
    TweenData& t = *pool_->slots[detail::TweenAccess::slot(h)];
    t.target = identity(target);
    t.targetLife = target.lifeToken();
    return h;
}

TweenHandle Tweens::delayedCall(float seconds, std::function<void()> call) {
    TweenData* t = nullptr;
    TweenHandle h = detail::makeTween(pool_, t);
    t->kind = TweenKind::Call;
    t->call = std::move(call);
    // The waiting time is the delay and the duration stays 0: advanceTween fires the call as soon
    // as the delay has passed. Killing the tween with complete set runs the call early; killing it
    // without drops the call.
    t->delay = seconds;
    return h;
}

// ---- ending tweens -----------------------------------------------------------------

namespace {

// A null target matches every live tween, which is how killAll uses it.
int killMatching(detail::TweenPool& pool, const void* target, bool complete) {
    int count = 0;
    // Completion callbacks may start or kill tweens; `running` may grow meanwhile.
    for (std::size_t i = 0; i < pool.running.size(); ++i) {
        // The reference stays valid while callbacks add tweens, because slots are separate
        // allocations and only the vectors of pointers and indices can move.
        TweenData& t = *pool.slots[pool.running[i]];
        if (!t.alive || (target && t.target != target)) continue;
        ++count;
        detail::endTween(pool, t, complete);
    }
    return count;
}

bool anyMatching(const detail::TweenPool& pool, const void* target) {
    for (std::uint32_t slot : pool.running) {
        const TweenData& t = *pool.slots[slot];
        // A tween whose target has died keeps its alive flag until its next advance, so the tokens
        // decide here.
        if (t.alive && t.target == target && detail::targetsAlive(t)) return true;
    }
    return false;
}

}  // namespace

int Tweens::kill(const Object& target, bool complete) { return killMatching(*pool_, identity(target), complete); }

int Tweens::kill(const Transform& target, bool complete) {
    return killMatching(*pool_, identity(target), complete);
}

void Tweens::killAll(bool complete) { killMatching(*pool_, nullptr, complete); }

bool Tweens::isTweening(const Object& target) const { return anyMatching(*pool_, identity(target)); }

bool Tweens::isTweening(const Transform& target) const { return anyMatching(*pool_, identity(target)); }

int Tweens::activeCount() const {
    int n = 0;
    for (std::uint32_t slot : pool_->running)
        if (pool_->slots[slot]->alive) ++n;
    return n;
}

// ---- the update --------------------------------------------------------------------

void Tweens::lateFrame() {
    detail::TweenPool& pool = *pool_;
    const Time& time = world_.time();
    const std::uint64_t frame = time.frameCount;
    // Index loop: callbacks may append new tweens, which first advance next frame.
    for (std::size_t i = 0; i < pool.running.size(); ++i) {
        TweenData& t = *pool.slots[pool.running[i]];
        // A tween made in frame 10 first advances in frame 11, whether it was made before this
        // update or by a callback during it.
        if (!t.alive || t.bornFrame == frame) continue;
        // Scaled tweens stand still while deltaTime is 0; unscaled ones go on.
        detail::advanceTween(pool, t, t.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Must follow the loop: it shrinks running and clears functions that may still be executing
    // during an advance. It also means no slot is reused while its old index is still listed.
    detail::releaseEnded(pool);
}

}  // namespace fg
