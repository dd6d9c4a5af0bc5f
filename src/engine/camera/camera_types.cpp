/*
 * Ties the JSON keys of the virtual camera, the brain and the confiner to their members.
 */
#include "platform/camera_system.h"

namespace fg {

void registerCameraTypes(ContentRegistry& registry) {
    registry.component<VirtualCamera>("VirtualCamera")
        .field("priority", &VirtualCamera::priority_)
        .field("follow", &VirtualCamera::follow_)
        .field("followOffset", &VirtualCamera::followOffset_)
        .field("damping", &VirtualCamera::damping_)
        .field("orthographicSize", &VirtualCamera::orthographicSize_);
    // Keys and members differ in name here: defaultBlendStyle fills blendStyle_, which can be
    // given by name or number.
    registry.component<CameraBrain>("CameraBrain")
        .field("defaultBlendStyle", &CameraBrain::blendStyle_)
        .field("defaultBlendTime", &CameraBrain::blendTime_)
        .field("customBlendCurve", &CameraBrain::customCurve_)
        .field("ignoreTimeScale", &CameraBrain::ignoreTimeScale_);
    // Only a collider can be named in content; bounds from a rectangle or a provider are set in
    // code.
    registry.component<CameraConfiner2D>("CameraConfiner2D")
        .field("boundingShape", &CameraConfiner2D::boundingShape_);
}

}  // namespace fg
