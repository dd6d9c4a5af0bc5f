/*
 * Shifts the colour of the sprite on the same object, starting from the colour it already has.
 */
#include "scaling/random_scale_color.h"

#include "platform/world.h"

#include <algorithm>

void RandomScaleColor::onStart() {
    spriteRenderer = getComponent<fg::SpriteRenderer>();
    fg::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) {
        world().log().error("RandomScaleColor: '" + gameObject().name() + "' has no sprite renderer to tint");
        return;
    }
    glm::vec4 color = sprite->color();
    fg::Random& random = world().random();
    // Each channel draws its own shift, and alpha is left alone. A channel at 0.95 shifted by
    // +0.08 stops at 1.
    for (int channel = 0; channel < 3; ++channel)  // red, green, blue, in that order
        color[channel] = std::clamp(color[channel] + random.range(-colorVariationRange, colorVariationRange), 0.0f, 1.0f);
    sprite->setColor(color);
}
