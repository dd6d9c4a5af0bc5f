/*
 * Keeps the knife under the pointer and answers the scales' questions about the swipe. Speed and
 * direction come from the MouseSpeed meter found in onStart, and each query has a fixed answer
 * when there is none. onUpdate moves the object and plays the swipe sound, while onTriggerEnter
 * only plays the scrape sound: the damage is done by ScaleHealth, which reads this component on
 * contact.
 */
#include "scaling/knife_movement.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"
#include "scaling/mouse_speed.h"
#include "scaling/scale_health.h"
#include "services/audio_manager.h"

void KnifeMovement::onStart() {
    mouseSpeedScript = world().findObjectOfType<MouseSpeed>();
    fg::Log& log = world().log();
    if (knife) {
        log.message("Knife is set: " + knife->DisplayName);
        log.message("Knife is set: " + (knife->movementSound ? knife->movementSound->name() : std::string()));
    } else {
        log.message("Knife is null!");
        log.message("Knife is null!");
    }
}

float KnifeMovement::GetMouseSpeed() const {
    const MouseSpeed* meter = mouseSpeedScript.get();
    return meter ? meter->GetMouseSpeed() : 0.0f;
}

bool KnifeMovement::MoveLeftToRight() const {
    const MouseSpeed* meter = mouseSpeedScript.get();
    return !meter || meter->IsMovingLeftToRight();
}

bool KnifeMovement::Moving() const {
    const MouseSpeed* meter = mouseSpeedScript.get();
    // The comparison is with exact zero, so even a movement of one pixel counts as moving.
    return meter && meter->mouseDelta != glm::vec3(0.0f);
}

void KnifeMovement::onUpdate() {
    fg::World& w = world();
    if (w.find(kConfirmDialogName)) return;  // frozen while the player decides
    if (const fg::Camera* camera = fg::Camera::main(w)) {
        glm::vec3 position = camera->screenToWorldPoint(w.input().pointer());
        position.z = 0.0f;
        transform().setPosition(position);
    }
    const float now = w.time().time;
    const MouseSpeed* meter = mouseSpeedScript.get();
    // The speed must be strictly above the limit. After a sound at 10 s with a cooldown of 2.5 s,
    // the next can play from 12.5 s.
    if (knife && meter && meter->mouseSpeed > static_cast<float>(knife->maxSpeed) &&
        now >= lastMovementSoundTime + soundCooldown) {
        AudioManager::PlayOneShot(knife->movementSound, transform().position());
        lastMovementSoundTime = now;
    }
}

void KnifeMovement::onTriggerEnter(fg::Collider2D& other) {
    const ScaleHealth* scale = other.gameObject().getComponent<ScaleHealth>();
    if (!scale || scale->GetIsBroken()) return;
    const float now = world().time().time;
    // This timer is separate from the movement one, so a fast swipe over a scale can play both
    // sounds.
    if (now < lastScrapeSoundTime + soundCooldown) return;
    AudioManager::PlayOneShot(knife ? knife->scrapeSound : nullptr, transform().position());
    lastScrapeSoundTime = now;
}
