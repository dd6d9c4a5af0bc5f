/*
 * Measures the label once at start, then works out its position anew in each late update, limited
 * by the main camera's view.
 */
#include "customers/keep_on_screen.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

#include <algorithm>

void KeepOnScreen::onStart() {
    rest = transform().localPosition();
    const fg::UIRect* rect = getComponent<fg::UIRect>();
    const glm::vec2 size = rect ? rect->sizeDelta() : fg::kUiReferenceResolution;
    halfWidth = 0.5f * size.x * transform().lossyScale().x;
    halfHeight = 0.5f * size.y * transform().lossyScale().y;
}

void KeepOnScreen::onLateUpdate() {
    // Starting again from the resting place keeps corrections from piling up and lets the label
    // slide back.
    transform().setLocalPosition(rest);
    const fg::Camera* camera = fg::Camera::main(world());
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position();
    const glm::vec2 view = camera->viewSize();
    glm::vec3 position = transform().position();
    const glm::vec3 was = position;
    const float reach = 0.5f * view.x - halfWidth - margin;
    // Wider than the view: nothing better than its place.
    if (reach > 0.0f) position.x = std::clamp(position.x, eye.x - reach, eye.x + reach);
    // topClear is scaled from reference pixels to world units: a tenth of the reference height in
    // a view 10 units tall keeps 1 unit clear.
    const float highest = eye.y + 0.5f * view.y - topClear * view.y / fg::kUiReferenceResolution.y - halfHeight;
    position.y = std::min(position.y, highest);
    if (position != was) transform().setPosition(position);
}
