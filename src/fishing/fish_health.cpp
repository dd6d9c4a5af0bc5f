/*
 * Watches a fish's health for changes and turns them into feedback, and into a catch when it runs
 * out. onUpdate() compares the health with the value it last saw, so whatever deals damage only
 * has to lower the number, after naming the hook through struckBy(). die() hands the fish to the
 * inventory first, then to the collection, the popup and finally the striking hook.
 */
#include "fishing/fish_health.h"

#include "collection/fish_collection.h"
#include "fishing/catch_popup.h"
#include "fishing/fish_movement.h"
#include "fishing/hook_attacking.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "state/player_inventory.h"

#include <stdexcept>

void FishHealth::onStart() {
    // Starts level with the current health, so the starting value does not count as a hit.
    previousHealth = currentHealth;
    spriteRenderer = gameObject().getComponentInChildren<fg::SpriteRenderer>();
}

void FishHealth::onUpdate() {
    // A carried fish still has no health left, so without this die() would add it to the inventory
    // again every frame.
    if (hooked) return;
    if (currentHealth <= 0) die();
    // Several hits between two updates show up as one change, with one sound and one flash.
    if (currentHealth != previousHealth) {
        AudioManager::PlayOneShot(hitSound, transform().position());
        previousHealth = currentHealth;
        startRoutine(FlashDamage());
        if (currentHealth > 0)
            if (FishMovement* movement = getComponent<FishMovement>()) {
                const fg::GameObject* hook = striker.get();
                // When the hook is gone the fish's own position is passed, and jerkAway() then
                // darts it toward the side it is heading.
                const glm::vec3 from = hook ? hook->transform().position() : transform().position();
                movement->jerkAway(glm::vec2(from));
            }
    }
}

void FishHealth::die() {
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    // Removal is requested before either throw, so the broken fish does not stay in the scene.
    if (!inventory || !FishItem) world().destroy(&gameObject());
    if (!inventory) throw std::logic_error("FishHealth.die needs a PlayerInventory in the scene");
    if (!FishItem) throw std::logic_error("FishHealth on '" + gameObject().name() + "' has no FishItem record");
    // The inventory has the fish from this moment, whether or not it is still seen.
    if (!inventory->AddUnScaledFish(FishItem->Clone())) {
        // A refused fish is not recorded, shows no popup and is not carried.
        world().destroy(&gameObject());
        return;
    }
    // Announced only when RecordCatch() returns true.
    if (FishCollection::RecordCatch(FishItem->fishName)) FishCollection::AnnounceNewFish(FishItem->fishName);
    if (catchPopup) {
        fg::GameObject* popup =
            world().instantiate(*catchPopup, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (CatchPopup* moment = popup->getComponent<CatchPopup>()) moment->show(*FishItem);
    }
    fg::GameObject* hook = striker.get();
    // A hook already due for destruction is not used as a carrier, as the fish would be handed to
    // something about to vanish.
    HookAttacking* carrier = hook && !hook->destroyRequested() ? hook->getComponent<HookAttacking>() : nullptr;
    if (!carrier) {
        world().destroy(&gameObject());
        return;
    }
    // Set before carry(), so onHook() is already true while the hook takes the fish.
    hooked = true;
    carrier->carry(*this);
}

fg::Routine FishHealth::FlashDamage() {
    world().log().message("FLAHS");
    fg::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) throw std::logic_error("FishHealth on '" + gameObject().name() + "' has no sprite renderer to flash");
    sprite->setColor(flashColor);
    co_await fg::WaitSeconds{flashDuration};
    // The renderer is fetched again because it may have been destroyed during the wait.
    if (fg::SpriteRenderer* s = spriteRenderer.get()) s->setColor(glm::vec4(1.0f));
}
