#pragma once
// The world-to-screen mapping of an orthographic camera in a viewport, computed once
// so that per-sprite work is a multiply and an add.
#include "platform/game_object.h"
#include "platform/render.h"

#include <glm/glm.hpp>

namespace fg {

struct CameraView {
    glm::vec2 eye{0.0f};        // world point at the viewport's centre
    glm::vec2 screenCenter{0.0f};
    float pixelsPerUnit = 1.0f;

    static CameraView of(glm::vec2 eye, float orthographicSize, const Viewport& viewport) {
        CameraView v;
        v.eye = eye;
        v.screenCenter = viewport.area.center();
        const float size = orthographicSize > 0.0f ? orthographicSize : Camera::kDefaultOrthographicSize;
        v.pixelsPerUnit = viewport.area.size().y / (2.0f * size);
        return v;
    }
    static CameraView of(const Camera& camera, const Viewport& viewport) {
        const glm::vec3 p = camera.transform().position();
        return of({p.x, p.y}, camera.orthographicSize(), viewport);
    }

    glm::vec2 toScreen(glm::vec2 world) const {
        return {screenCenter.x + (world.x - eye.x) * pixelsPerUnit, screenCenter.y - (world.y - eye.y) * pixelsPerUnit};
    }
    glm::vec2 toWorld(glm::vec2 screen) const {
        return {eye.x + (screen.x - screenCenter.x) / pixelsPerUnit, eye.y - (screen.y - screenCenter.y) / pixelsPerUnit};
    }
};

}  // namespace fg
