#pragma once
// A fish's health: every loss plays the hit sound and flashes the sprite, and a fish
// whose health has run out is destroyed and a fresh unscaled copy of its record goes
// into the player's inventory (that is the catch). The caught fish then rides up on the
// hook that struck it, and a struck fish that lives jerks away from the hook.
#include "fishing/health.h"
#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "state/fish_item.h"

#include <glm/vec4.hpp>

#include <memory>

class FishHealth : public Health {
public:
    std::shared_ptr<::FishItem> FishItem;       // the kind a catch adds (editor-set)
    std::shared_ptr<fg::AudioClip> hitSound;    // at the fish's position on each loss (editor-set)
    fg::Ref<fg::SpriteRenderer> spriteRenderer; // the first one on the object or below, when first started
    // Tint during a flash; channels above 1 brighten the picture toward white.
    glm::vec4 flashColor{1.0f, 0.0f, 0.0f, 1.0f};
    float flashDuration = 0.1f;  // seconds of game time
    // Made where a fish the inventory took was caught: its name and worth rising (optional).
    std::shared_ptr<fg::Template> catchPopup;

    // Offers an unscaled copy of FishItem to the inventory; a full list refuses it and the
    // fish is lost (destroyed). A kept catch shows catchPopup and hangs on the hook that
    // struck it (destroyed at once when there is none). Needs PlayerInventory::Instance.
    void die() override;
    // Tints the sprite with flashColor for flashDuration, then sets it to opaque white.
    fg::Routine FlashDamage();

    // The hook whose strike comes next (set by the hook before the damage).
    void struckBy(fg::GameObject& hook) { striker = &hook; }
    // True once the fish hangs on the hook: it is caught and takes no more part.
    bool onHook() const { return hooked; }

    void onStart() override;
    // die() when out of health; then, if health changed since the last frame, the hit
    // sound and a flash (so the killing blow is heard and seen in the last frame), and a
    // fish that lives jerks away. Nothing once the fish is on the hook.
    void onUpdate() override;

private:
    std::int32_t previousHealth = 0;
    fg::Ref<fg::GameObject> striker;
    bool hooked = false;
};
