/*
 * Recomputes the layer's place from its start and the camera each time, so no error accumulates.
 */
#include "fishing/parallax_layer.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"

void ParallaxLayer::onStart() { restPosition = transform().position(); }

void ParallaxLayer::onLateUpdate() {
    const fg::Camera* camera = fg::Camera::main(world());
    if (!camera) return;
    // With factor 0.5, a camera 10 units right of rest shifts the layer by 5.
    const glm::vec2 offset = (glm::vec2(camera->transform().position()) - glm::vec2(restPosition)) * factor;
    transform().setPosition({restPosition.x + offset.x, restPosition.y + offset.y, restPosition.z});
}
