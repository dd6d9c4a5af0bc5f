/*
 * Drives a one-shot splash from its age: onStart records the scale and plays the sound, then
 * updates grow and fade the picture until the object is destroyed.
 */
#include "fishing/splash_burst.h"

#include "platform/game_object.h"
#include "platform/world.h"
#include "services/audio_manager.h"

#include <algorithm>

void SplashBurst::onStart() {
    baseScale = transform().localScale();
    sprite = gameObject().getComponentInChildren<fg::SpriteRenderer>();
    AudioManager::PlayOneShot(sound, transform().position());
    // Applies startScale and full alpha at once, since t is taken before the age advances.
    onUpdate();
}

void SplashBurst::onUpdate() {
    const float t = lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    age += world().time().deltaTime;
    transform().setLocalScale(baseScale * (startScale + (endScale - startScale) * t));
    if (fg::SpriteRenderer* s = sprite.get()) {
        glm::vec4 c = s->color();
        c.a = 1.0f - t;
        s->setColor(c);
    }
    if (t >= 1.0f) world().destroy(&gameObject());
}
