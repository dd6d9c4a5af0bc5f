#include "boat/camera_manager.h"

#include "platform/physics.h"
#include "platform/world.h"
#include "services/surviving_instance.h"

#include <algorithm>
#include <optional>

void CameraManager::onCreate() {
    if (!claimSurvivingInstance(*this, Instance)) return;
    fg::GameObject* mainCamera = world().findWithTag(MAIN_CAMERA_TAG);
    if (!mainCamera) world().log().error(gameObject().name() + " can't find an  object tagged with MainCamera");
    else cameraBrain = mainCamera->getComponent<fg::CameraBrain>();
    virtualCamera = getComponent<fg::VirtualCamera>();
    cameraConfiner = getComponent<fg::CameraConfiner2D>();
}

void CameraManager::onStart() {
    if (!world().findWithTag(kBoundsTag))
        world().log().warning(gameObject().name() + " found no object tagged CameraBounds; the view is not confined");
    if (fg::CameraConfiner2D* confiner = cameraConfiner.get()) {
        // Read live, so the view follows the bounds if the level moves them. The bounds
        // belong to the level: when a scene load took them away (a trip to the scaling
        // scene and back), the next level's bounds are found again.
        confiner->setBoundsProvider([this, shape = fg::Ref<fg::Collider2D>()]() mutable -> std::optional<fg::WorldRect> {
            if (!shape)
                if (fg::GameObject* bounds = world().findWithTag(kBoundsTag)) shape = bounds->getComponent<fg::Collider2D>();
            const fg::Collider2D* c = shape.get();
            if (!c) return std::nullopt;
            const fg::Bounds2D b = c->bounds();
            return fg::WorldRect{b.min(), b.max()};
        });
    }
    fg::GameObject* boat = world().findWithTag(kBoatTag);
    if (!boat) world().log().error(gameObject().name() + " found no object tagged PlayerBoat to follow");
    defaultTarget = boat;
    resetCameraTarget(defaultBlendTime);
    if (fg::VirtualCamera* vcam = virtualCamera.get()) vcam->setOrthographicSize(defaultCameraZoom);
}

void CameraManager::ChangeCameraTarget(fg::Transform* target, fg::CameraBlendStyle blendStyle, float time) {
    // Without a brain (no main camera: logged at creation) the follow still changes but
    // the blend cannot be set.
    if (fg::VirtualCamera* vcam = virtualCamera.get()) vcam->setFollow(target);
    if (fg::CameraBrain* brain = cameraBrain.get()) brain->setDefaultBlend(blendStyle, time);
}

void CameraManager::resetCameraTarget(float time) {
    fg::GameObject* target = defaultTarget.get();
    ChangeCameraTarget(target ? &target->transform() : nullptr, defaultBlendStyle, time);
}

void CameraManager::ChangeCameraZoom(float zoomValue, float zoomSpeed) {
    if (zoomCameraCoroutine) stopRoutine(zoomCameraCoroutine);
    zoomCameraCoroutine = startRoutine(zoomCamera(zoomValue, zoomSpeed));
}

void CameraManager::resetCameraZoom() {
    if (fg::VirtualCamera* vcam = virtualCamera.get()) vcam->setOrthographicSize(defaultCameraZoom);
}

fg::Routine CameraManager::zoomCamera(float zoomValue, float zoomSpeed) {
    float timer = 0.0f;
    while (timer < zoomSpeed) {
        timer += world().time().deltaTime;
        const float f = std::clamp(curve.evaluate(timer / zoomSpeed), 0.0f, 1.0f);
        if (fg::VirtualCamera* vcam = virtualCamera.get()) {
            // From where the lens is now, not from where the zoom began.
            const float size = vcam->orthographicSize();
            vcam->setOrthographicSize(size + (zoomValue - size) * f);
        }
        co_await fg::WaitPhysicsStep{};
    }
}
