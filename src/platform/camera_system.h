#pragma once
// The camera system. Virtual cameras describe shots: what to follow and how wide the
// orthographic lens is. The brain on the main camera shows the live shot (the active
// virtual camera of highest priority; of equal ones the latest activated) and blends
// from what it showed to a new shot when the live camera or its follow target changes,
// with its default blend. A 2-D confiner on a virtual camera keeps its view inside a
// rectangle: the bounds of a collider.
//
//   brain->setDefaultBlend(fg::CameraBlendStyle::Linear, 1.0f);
//   vcam->setFollow(&hook->transform());  // the camera moves to the hook over 1 s
//
// The brain works in the frame's late phase, after the tweens, in game time unless
// ignoreTimeScale is set. It moves the main camera in x and y (its z stays) and sets the
// orthographic size of the Camera on the brain's object.
#include "platform/animation_curve.h"
#include "platform/component.h"
#include "platform/physics.h"
#include "platform/world.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fg {

class Camera;
class CameraSystem;
class ContentRegistry;

// Adds VirtualCamera, CameraBrain and CameraConfiner2D (and their editor fields).
void registerCameraTypes(ContentRegistry& registry);

// The shapes of a blend, as its weight of the new shot over the blend's time:
//   Cut        no blend: the new shot at once
//   EaseInOut  slow start and slow end (smoothstep)
//   EaseIn     leaves at full speed, slows into the new shot
//   EaseOut    leaves slowly, arrives at full speed
//   HardIn     leaves slowly, arrives fast (cubic)
//   HardOut    leaves fast, arrives slowly (cubic)
//   Linear     constant speed
//   Custom     the brain's custom curve, evaluated over 0..1 and clamped to 0..1
// In content a style is its name ("Linear") or its number (Cut = 0 ... Custom = 7).
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

// The weight of the new shot at fraction t (clamped to 0..1) of a blend.
float cameraBlendWeight(CameraBlendStyle style, float t, const AnimationCurve* custom = nullptr);

template <>
struct FieldCodec<CameraBlendStyle> {
    static void read(const Json& v, CameraBlendStyle& out, LoadContext& ctx);
    static Json write(CameraBlendStyle v);
};

// An axis-aligned rectangle in world units.
struct WorldRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool operator==(const WorldRect&) const = default;
};

// A shot: where it looks and how wide its lens is.
struct CameraShot {
    glm::vec2 position{0.0f};
    float orthographicSize = 8.5f;
};

class VirtualCamera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 8.5f;

    // Higher wins among active virtual cameras.
    int priority() const { return priority_; }
    void setPriority(int p) { priority_ = p; }
    // The transform the camera follows, or nullptr (the camera then stays where it is).
    Transform* follow() const;
    void setFollow(Transform* target);
    // Added to the target's x and y.
    glm::vec2 followOffset() const { return followOffset_; }
    void setFollowOffset(glm::vec2 offset) { followOffset_ = offset; }
    // Seconds the follow takes to close most of a gap (exponential); 0 locks onto the
    // target. Blends are not damped.
    float damping() const { return damping_; }
    void setDamping(float seconds) { damping_ = seconds; }
    // The lens: half the visible height, world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }

    // True while a brain shows (or blends to) this camera.
    bool isLive() const { return live_; }

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class CameraSystem;
    friend class CameraBrain;
    friend void registerCameraTypes(ContentRegistry& registry);

    Ref<GameObject> follow_;
    glm::vec2 followOffset_{0.0f};
    int priority_ = 10;
    float damping_ = 0.0f;
    float orthographicSize_ = kDefaultOrthographicSize;
    std::uint64_t activation_ = 0;  // order of activation, for ties of priority
    bool live_ = false;
};

// Keeps the view of the virtual camera on its object inside a rectangle: the view
// (orthographic size x aspect by orthographic size, both halves) is moved back inside;
// along an axis where the view is larger than the rectangle it is centred on it.
// The rectangle is the world bounds of the bounding shape, a collider, read each frame
// (so it follows the collider); or fixed bounds, or a provider's. Without one, or while
// the bounding shape is destroyed or not active and enabled, the view is not confined.
class CameraConfiner2D : public Component {
public:
    using BoundsProvider = std::function<std::optional<WorldRect>()>;

    Collider2D* boundingShape() const { return boundingShape_.get(); }
    // Each of these replaces the others.
    void setBoundingShape(Collider2D* collider);
    void setBounds(WorldRect bounds);
    void setBoundsProvider(BoundsProvider provider);
    void clearBounds();
    // The rectangle in force now, or none.
    std::optional<WorldRect> bounds() const;

    // `position` moved so the view of half height `orthographicSize` and the given aspect
    // (width over height) lies inside the bounds.
    glm::vec2 confine(glm::vec2 position, float orthographicSize, float aspect) const;

private:
    friend void registerCameraTypes(ContentRegistry& registry);

    Ref<Collider2D> boundingShape_;
    BoundsProvider provider_;
};

// On the main camera. Its default blend is used for every change of shot.
class CameraBrain : public Component {
public:
    CameraBlendStyle defaultBlendStyle() const { return blendStyle_; }
    float defaultBlendTime() const { return blendTime_; }
    void setDefaultBlend(CameraBlendStyle style, float seconds) {
        blendStyle_ = style;
        blendTime_ = seconds;
    }
    // The shape of CameraBlendStyle::Custom.
    const AnimationCurve& customBlendCurve() const { return customCurve_; }
    void setCustomBlendCurve(AnimationCurve curve) { customCurve_ = std::move(curve); }
    // true: blends and damping run on real time.
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // The live virtual camera, or nullptr.
    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // What the camera shows (as of the last update).
    const CameraShot& output() const { return output_; }

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class CameraSystem;
    friend void registerCameraTypes(ContentRegistry& registry);

    // One late-phase step with the live camera `live` (may be null).
    void update(VirtualCamera* live, float dt);
    CameraShot shotOf(VirtualCamera& vcam, float aspect, bool snap, float dt) const;

    CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
    float blendTime_ = 2.0f;
    AnimationCurve customCurve_ = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool ignoreTimeScale_ = false;

    Ref<VirtualCamera> live_;
    Ref<GameObject> liveFollow_;
    CameraShot output_;
    CameraShot blendFrom_;
    CameraBlendStyle runningStyle_ = CameraBlendStyle::Cut;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasOutput_ = false;
};

// Drives the brains in the late phase (an EngineSystem; the app's wiring adds it after
// the tweens). Virtual cameras and brains sign in while active; those already active when
// the system is made sign in at once.
class CameraSystem : public EngineSystem {
public:
    explicit CameraSystem(World& world);

    // The live virtual camera: active, highest priority, latest activated; or nullptr.
    VirtualCamera* liveCamera() const;

    void lateFrame() override;

private:
    friend class VirtualCamera;
    friend class CameraBrain;

    World& world_;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::uint64_t activations_ = 0;
};

}  // namespace fg
