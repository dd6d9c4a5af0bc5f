// The main camera and the screen geometry it maps to.
#include "engine/render/camera_view.h"
#include "engine/render/render_system.h"
#include "platform/render.h"
#include "platform/world.h"

#include <cassert>
#include <cmath>

namespace fg {

// Fits the largest area of the fixed aspect into the screen, centred: a screen that is too wide
// loses width, any other loses height.
Viewport Viewport::letterboxed(glm::vec2 screenSize) {
    Viewport v;
    // At least one pixel each way, so the division below never meets a zero height.
    v.screenSize = glm::max(screenSize, glm::vec2(1.0f));
    glm::vec2 size = v.screenSize;
    if (size.x / size.y > kAspect) size.x = std::round(size.y * kAspect);
    else size.y = std::round(size.x / kAspect);
    // Rounds down to a whole pixel: with 5 spare pixels the area starts at 2 and the far bar gets
    // 3.
    const glm::vec2 origin = glm::floor((v.screenSize - size) * 0.5f);
    v.area = {origin, origin + size};
    return v;
}

// A world with no render system gets the default viewport.
Viewport viewportOf(const World& world) {
    if (const RenderSystem* render = world.system<RenderSystem>()) return render->viewport();
    return Viewport{};
}

Sprite::Sprite(glm::ivec2 pixelSize, std::filesystem::path file, float pixelsPerUnit)
    : pixelSize_(pixelSize), file_(std::move(file)) {
    setPixelsPerUnit(pixelsPerUnit);
}

void Sprite::setPixelsPerUnit(float pixelsPerUnit) {
    assert(pixelsPerUnit > 0.0f && "a sprite needs a positive pixels-per-unit");
    // With asserts compiled out, a zero or negative value falls back to the default.
    pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
}

// Null when no object has the tag, or when the one found has no Camera.
Camera* Camera::main(const World& world) {
    GameObject* o = world.findWithTag(kMainCameraTag);
    return o ? o->getComponent<Camera>() : nullptr;
}

// Undoes worldToScreenPoint() for points at z = 0; depth plays no part in either direction.
glm::vec3 Camera::screenToWorldPoint(glm::vec2 screenPixels) const {
    const glm::vec2 p = CameraView::of(*this, viewportOf(world())).toWorld(screenPixels);
    return {p.x, p.y, 0.0f};
}

glm::vec2 Camera::worldToScreenPoint(glm::vec3 worldPoint) const {
    return CameraView::of(*this, viewportOf(world())).toScreen({worldPoint.x, worldPoint.y});
}

float Camera::pixelsPerUnit() const { return CameraView::of(*this, viewportOf(world())).pixelsPerUnit; }

}  // namespace fg
