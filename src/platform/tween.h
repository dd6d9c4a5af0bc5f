#pragma once
// Tweens: a value (a world position, a colour, an alpha, any float or vector) moves from
// where it is when the tween starts to a goal over some seconds, with easing, loops and
// a completion callback; and delayed calls.
//
//   fg::TweenHandle bob = fg::Tweens::of(world()).moveY(transform(), y - 0.1f, 0.3f)
//                             .setEase(fg::Ease::InOutSine).setLoops(-1, fg::LoopType::Yoyo);
//   ...
//   bob.kill();  // stops where it is; no completion callback
//
// Timing. Tweens advance in the frame's late phase (after the components' late update),
// by the frame's game time (default) or real time (setUpdate(true)). A tween made during
// a frame first advances in the next frame, so a 0.5 s tween made in onUpdate is done
// 0.5 s of frames later. The start value is read when the tween starts: at its first
// advance, or once its delay has passed.
//
// Lifetime. A tween ends when it completes or is killed. A tween whose target (the
// transform's object, the component) or linked object has been destroyed stops silently.
// Callbacks are called on the main thread from the tween update; a callback that uses a
// component should link the tween to it (setLink) so it never runs after that component
// is gone. An exception escaping a callback is logged.
#include "platform/animation_curve.h"
#include "platform/world.h"

#include <glm/glm.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>

namespace fg {

class Transform;

// The usual easing shapes; each maps 0 to 0 and 1 to 1 (Back and Elastic overshoot in
// between). OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of `t` (clamped to 0..1).
float easeValue(Ease ease, float t);

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards, back to the start value
};

namespace detail {
struct TweenPool;
struct TweenAccess;
}

// Names one tween. Stays safe to use after the tween ended (or its Tweens system is gone):
// then isActive() is false and the setters and kill do nothing. The setters take effect
// from the tween's next advance; make them right after creating the tween.
class TweenHandle {
public:
    TweenHandle() = default;

    // True until the tween completes or is killed.
    bool isActive() const;
    // Ends the tween where it is (no callback), or with complete = true jumps to its end
    // value (the value after its last loop; the goal for endless loops) and calls its
    // completion callback. A delayed call killed with complete = true runs its call.
    void kill(bool complete = false);

    TweenHandle& setEase(Ease ease);
    // The curve maps the fraction of the loop (0..1) to the eased fraction.
    TweenHandle& setEase(AnimationCurve curve);
    // `loops` plays of the tween (1 = once; -1 = endless; 0 counts as 1). A tween of no
    // duration completes at its first advance whatever its loops.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds (in the tween's time) before it starts; only before the first loop.
    TweenHandle& setDelay(float seconds);
    // true: real time, going on while the game's time scale is 0; false: game time.
    TweenHandle& setUpdate(bool unscaledTime);
    // Called once when the last loop ends (never for endless loops, nor when killed
    // without completing). Replaces an earlier callback.
    TweenHandle& onComplete(std::function<void()> callback);
    // The tween stops silently once `owner` is destroyed.
    TweenHandle& setLink(const Object& owner);

    // Two handles are equal when they name the same tween.
    bool operator==(const TweenHandle& other) const;

private:
    friend struct detail::TweenAccess;
    TweenHandle(std::weak_ptr<detail::TweenPool> pool, std::uint32_t slot, std::uint32_t generation)
        : pool_(std::move(pool)), slot_(slot), generation_(generation) {}

    std::weak_ptr<detail::TweenPool> pool_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A component with a colour: SpriteRenderer, Image, Text.
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t, const glm::vec4& c) {
    { t.color() } -> std::convertible_to<glm::vec4>;
    t.setColor(c);
};

// The tween system of a world (an EngineSystem; the app's wiring adds it).
class Tweens : public EngineSystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The world's tween system; throws std::logic_error when the world has none.
    static Tweens& of(World& world);

    // ---- moves, in world space ----
    TweenHandle move(Transform& target, const glm::vec3& to, float seconds);
    // One axis only; the others keep whatever they are set to meanwhile.
    TweenHandle moveX(Transform& target, float x, float seconds);
    TweenHandle moveY(Transform& target, float y, float seconds);
    TweenHandle moveZ(Transform& target, float z, float seconds);

    // ---- colours of sprites, images and labels ----
    template <ColorTarget T>
    TweenHandle color(T& target, const glm::vec4& to, float seconds) {
        return addColor(target, [&target] { return glm::vec4(target.color()); },
                        [&target](const glm::vec4& c) { target.setColor(c); }, to, seconds, false);
    }
    // The alpha only; red, green and blue stay whatever they are at each step.
    template <ColorTarget T>
    TweenHandle fade(T& target, float alpha, float seconds) {
        return addColor(target, [&target] { return glm::vec4(target.color()); },
                        [&target](const glm::vec4& c) { target.setColor(c); }, glm::vec4(alpha), seconds, true);
    }

    // ---- any value, through a getter and a setter ----
    // With a target, the tween stops silently once the target is destroyed, and
    // kill(target) finds it.
    TweenHandle to(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    TweenHandle to(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to, float seconds);
    TweenHandle to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float seconds);
    TweenHandle to(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float seconds);
    TweenHandle to(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                   float seconds);

    // Calls `call` after `seconds` (game time unless setUpdate(true)).
    TweenHandle delayedCall(float seconds, std::function<void()> call);

    // ---- ending tweens ----
    // Ends every tween whose target is `target` (see TweenHandle::kill); returns how many.
    int kill(const Object& target, bool complete = false);
    int kill(const Transform& target, bool complete = false);
    void killAll(bool complete = false);
    bool isTweening(const Object& target) const;
    bool isTweening(const Transform& target) const;
    int activeCount() const;

    void lateFrame() override;

private:
    using VecGet = std::function<glm::vec4()>;
    using VecSet = std::function<void(const glm::vec4&)>;
    TweenHandle addColor(const Object& target, VecGet get, VecSet set, const glm::vec4& to, float seconds,
                         bool alphaOnly);

    World& world_;
    std::shared_ptr<detail::TweenPool> pool_;
};

}  // namespace fg
