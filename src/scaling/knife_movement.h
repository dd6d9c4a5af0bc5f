#pragma once
// The knife of the scaling scene: follows the pointer every frame (but stays put while
// the confirm dialog is open), plays its movement sound when swiped faster than its
// limit and its scrape sound when it touches a whole scale, each at most once per
// soundCooldown seconds, and hands its damage and speed limit to the scales.
#include "platform/component.h"
#include "platform/object.h"
#include "state/item.h"

#include <cstdint>
#include <memory>
#include <string>

class MouseSpeed;

class KnifeMovement : public fg::Component {
public:
    static inline const std::string kKnifeTag = "Knife";
    static inline const std::string kConfirmDialogName = "ConfirmUI(Clone)";

    std::shared_ptr<Knife> knife;
    fg::Ref<MouseSpeed> mouseSpeedScript;
    std::int32_t knifeDamage = 0;    // damage per scale contact
    std::int32_t knifeMaxSpeed = 0;  // screen pixels per second; faster contacts may crack
    float lastMovementSoundTime = 0.0f;
    float lastScrapeSoundTime = 0.0f;
    float soundCooldown = 2.5f;  // seconds between two movement sounds, and two scrape sounds (editor-set)

    void SetKnife(std::shared_ptr<Knife> newKnife) { knife = std::move(newKnife); }
    void SetKnifeDamage(std::int32_t damage) { knifeDamage = damage; }
    void SetKnifeSpeed(std::int32_t speed) { knifeMaxSpeed = speed; }
    std::int32_t GetKnifeDamage() const { return knifeDamage; }
    std::int32_t GetKnifeSpeed() const { return knifeMaxSpeed; }
    // The meter's swipe speed (screen pixels per second), or 0 without a meter.
    float GetMouseSpeed() const;
    // True without a meter or when the last pointer movement went left to right (x >= 0).
    bool MoveLeftToRight() const;
    // Whether the pointer moved in the speed meter's last sample: a knife held still (a
    // finger resting on the fish while it shakes from a crack) scrapes but never cracks,
    // whatever peak the meter still holds from a flick before.
    bool Moving() const;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(fg::Collider2D& other) override;
};
