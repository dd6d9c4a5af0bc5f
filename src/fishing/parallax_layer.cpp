#include "fishing/parallax_layer.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"

void ParallaxLayer::onStart() { restPosition = transform().position(); }

void ParallaxLayer::onLateUpdate() {
    const fg::Camera* camera = fg::Camera::main(world());
    if (!camera) return;
    const glm::vec2 view(camera->transform().position());
    transform().setPosition({restPosition.x + view.x * factor.x, restPosition.y + view.y * factor.y, restPosition.z});
}
