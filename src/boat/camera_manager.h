#pragma once
// The game's one handle on the camera system: it finds the brain on the main camera and
// the virtual camera and confiner on its own object, keeps the view inside the level's
// bounds, follows the boat by default, and lets fishing and the menus switch the follow
// target with a chosen blend and zoom along a curve. Survives scene loads; a later copy
// removes its whole object when created.
#include "platform/animation_curve.h"
#include "platform/camera_system.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace fg {
class ContentRegistry;
}

class CameraManager : public fg::Component {
public:
    static inline fg::Ref<CameraManager> Instance;

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    static constexpr const char* kBoundsTag = "CameraBounds";
    static constexpr const char* kBoatTag = "PlayerBoat";

    fg::Ref<fg::GameObject> defaultTarget;  // the boat, set when first started
    float defaultCameraZoomSpeed = 0.0f;    // carried; nothing reads it

    // The virtual camera follows `target` (nullptr: stays put); the brain's default
    // blend becomes `blendStyle` for `time` seconds.
    void ChangeCameraTarget(fg::Transform* target, fg::CameraBlendStyle blendStyle, float time);
    void resetCameraTarget() { resetCameraTarget(defaultBlendTime); }
    // Follows defaultTarget with defaultBlendStyle for `time` seconds.
    void resetCameraTarget(float time);

    // Stops the running zoom, if any, and starts zoomCamera; `zoomSpeed` is its duration
    // in seconds.
    void ChangeCameraZoom(float zoomValue, float zoomSpeed);
    void resetCameraZoom(float zoomSpeed) { ChangeCameraZoom(defaultCameraZoom, zoomSpeed); }
    // The lens at defaultCameraZoom at once; a running zoom goes on from there.
    void resetCameraZoom();
    // Each physics step the lens moves the share curve(t / zoomSpeed) (clamped to 0..1)
    // of the way from where it is now to zoomValue, until zoomSpeed seconds have passed.
    fg::Routine zoomCamera(float zoomValue, float zoomSpeed);

    fg::CameraBrain* brain() const { return cameraBrain.get(); }
    fg::VirtualCamera* virtualCam() const { return virtualCamera.get(); }
    fg::CameraConfiner2D* confiner() const { return cameraConfiner.get(); }
    float defaultZoom() const { return defaultCameraZoom; }
    void setZoomCurve(fg::AnimationCurve c) { curve = std::move(c); }
    void setDefaultBlend(fg::CameraBlendStyle style, float time) {
        defaultBlendStyle = style;
        defaultBlendTime = time;
    }

    // Claims Instance (or removes a duplicate) and finds the brain, virtual camera and confiner.
    void onCreate() override;
    // Bounds from the object tagged "CameraBounds", the boat as default target, the
    // default blend to it and the default zoom.
    void onStart() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    float defaultCameraZoom = 8.5f;
    fg::AnimationCurve curve;
    fg::CameraBlendStyle defaultBlendStyle = fg::CameraBlendStyle::EaseInOut;
    float defaultBlendTime = 1.0f;
    fg::Ref<fg::CameraBrain> cameraBrain;
    fg::Ref<fg::VirtualCamera> virtualCamera;
    fg::Ref<fg::CameraConfiner2D> cameraConfiner;
    fg::RoutineHandle zoomCameraCoroutine;
};
