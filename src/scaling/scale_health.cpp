/*
 * Turns knife contacts into wear, a crack or a popped scale. onTriggerEnter filters the contact,
 * may crack the scale, and otherwise passes the knife's damage to ApplyDamage, which either
 * redraws the scale or hands over to Despawn. Despawn reports to the scene manager and has the
 * object switched off. Two flags steer this: isBroken stops damage from contacts, and poppedOff
 * ends the handling of contacts altogether.
 */
#include "scaling/scale_health.h"

#include "platform/physics.h"
#include "platform/world.h"
#include "scaling/knife_movement.h"
#include "scaling/scaling_scene_manager.h"
#include "services/audio_manager.h"
#include "services/clamped_int.h"

#include <algorithm>

void ScaleHealth::onStart() {
    startTime = world().time().time;
    sceneManager = world().findObjectOfType<ScalingSceneManager>();
    if (ScalingSceneManager* manager = sceneManager.get()) durability = manager->GetFishScaleDurability();
    // Wholeness measures against this value. A scrape restored later by the manager changes only
    // durability, so the share left is still counted from the full amount.
    startDurability = durability;
    wholeSize = transform().localScale();
    spriteRenderer = getComponent<fg::SpriteRenderer>();
}

float ScaleHealth::Wholeness() const {
    // Avoids dividing by zero for a fish whose scales start without durability.
    if (startDurability <= 0) return durability > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(durability) / static_cast<float>(startDurability), 0.0f, 1.0f);
}

void ScaleHealth::ShowWear() {
    const float whole = Wholeness();
    // At durability 5 of 10 the share is 0.5: size 0.82 + 0.18 * 0.5 = 0.91 and opacity 0.45 +
    // 0.55 * 0.5 = 0.725. Starting from wholeSize rather than the current size keeps the shrinking
    // from compounding.
    transform().setLocalScale(wholeSize * (kWornSize + (1.0f - kWornSize) * whole));
    if (fg::SpriteRenderer* sprite = spriteRenderer.get()) {
        glm::vec4 color = sprite->color();
        color.a = kWornAlpha + (1.0f - kWornAlpha) * whole;
        sprite->setColor(color);
    }
}

void ScaleHealth::onTriggerEnter(fg::Collider2D& other) {
    if (poppedOff) return;
    if (world().time().time < startTime + enableColliderAfter) return;
    fg::GameObject& knifeObject = other.gameObject();
    if (!knifeObject.compareTag(KnifeMovement::kKnifeTag)) return;
    KnifeMovement* knife = knifeObject.getComponent<KnifeMovement>();
    if (!knife) return;

    // Only a knife at or left of the centre scrapes: scales lie the way they are scraped.
    const glm::vec2 centre(transform().position());
    if (other.closestPoint(centre).x > centre.x) return;

    if (knife->GetMouseSpeed() > static_cast<float>(knife->knifeMaxSpeed) && knife->Moving()) {
        const float r = world().random().value();
        // With a chance of 0.4, a draw of 0.3 cracks the scale and 0.5 does not; a fast contact
        // that does not crack it still scrapes below.
        if (r <= breakScaleChance && !isBroken) {
            isBroken = true;
            AudioManager::PlayOneShot(crack, transform().position());
            if (fg::SpriteRenderer* sprite = spriteRenderer.get()) sprite->setColor(kCrackedColor);
        }
    }
    if (!isBroken) ApplyDamage(knife->knifeDamage);
}

void ScaleHealth::ApplyDamage(std::int32_t damage) {
    // Cracks are not checked here, so a caller must test isBroken first, as onTriggerEnter does.
    if (poppedOff) return;
    durability = ClampedSub(durability, damage);
    if (durability > 0) {
        ShowWear();
        return;
    }
    AudioManager::PlayOneShot(popOffSound, transform().position());
    Despawn();
}

void ScaleHealth::Despawn() {
    if (poppedOff) return;
    // Set before the rest: the object stays active until the routine resumes, and another contact
    // in between must not count the value again.
    poppedOff = true;
    if (ScalingSceneManager* manager = sceneManager.get())
        manager->IncrementTotalValue();
    else
        world().log().warning("ScalingSceneManager is not available. Unable to increment the fish's total value.");
    if (breakEffectPrefab) {
        fg::GameObject* effect =
            world().instantiate(*breakEffectPrefab, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world().destroy(effect, 1.0f);
    }
    if (gameObject().activeInHierarchy())
        startRoutine(DeactivateAfterContacts());
    else
        gameObject().setActive(false);
}

fg::Routine ScaleHealth::DeactivateAfterContacts() {
    co_await fg::WaitSeconds{0.0f};  // this frame's routine phase, after the physics step
    gameObject().setActive(false);
}
