#include "customers/keep_on_screen.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

#include <algorithm>

void KeepOnScreen::onStart() {
    rest = transform().localPosition();
    const fg::UIRect* rect = getComponent<fg::UIRect>();
    const float width = rect ? rect->sizeDelta().x : fg::kUiReferenceResolution.x;
    halfWidth = 0.5f * width * transform().lossyScale().x;
}

void KeepOnScreen::onLateUpdate() {
    transform().setLocalPosition(rest);
    const fg::Camera* camera = fg::Camera::main(world());
    if (!camera) return;
    const float centre = camera->transform().position().x;
    const float reach = 0.5f * camera->viewSize().x - halfWidth - margin;
    if (reach <= 0.0f) return;  // wider than the view: nothing better than its place
    glm::vec3 position = transform().position();
    const float kept = std::clamp(position.x, centre - reach, centre + reach);
    if (kept == position.x) return;
    position.x = kept;
    transform().setPosition(position);
}
