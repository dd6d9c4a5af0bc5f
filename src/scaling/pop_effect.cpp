/*
 * Drives size and opacity from one progress value, counted from the first update.
 */
#include "scaling/pop_effect.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <algorithm>

void PopEffect::onStart() {
    sprite = gameObject().getComponentInChildren<fg::SpriteRenderer>();
    startScale = transform().localScale();
}

void PopEffect::onUpdate() {
    age += world().time().deltaTime;
    // At age 0.5 of 1, t is 0.5: scale 1.25, alpha 0.5. A lifetime of 0 goes straight to the end
    // state without dividing.
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    transform().setLocalScale(startScale * (1.0f + 0.5f * t));
    if (fg::SpriteRenderer* s = sprite.get()) {
        glm::vec4 color = s->color();
        color.a = 1.0f - t;
        s->setColor(color);
    }
}
