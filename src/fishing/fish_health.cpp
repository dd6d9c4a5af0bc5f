/*
 * Watches a fish's health from frame to frame and reacts to changes. onUpdate() runs die() at zero
 * or below, then compares with the value last seen to play the sound and start the flash. A catch
 * passes through the inventory first, and only an accepted one reaches the collection and the
 * popup.
 */
#include "fishing/fish_health.h"

#include "collection/fish_collection.h"
#include "fishing/catch_popup.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "state/player_inventory.h"

#include <stdexcept>

void FishHealth::onStart() {
    // Starting equal keeps the first update from taking the initial health for a hit.
    previousHealth = currentHealth;
    spriteRenderer = gameObject().getComponentInChildren<fg::SpriteRenderer>();
}

void FishHealth::onUpdate() {
    if (currentHealth <= 0) die();
    if (currentHealth != previousHealth) {
        AudioManager::PlayOneShot(hitSound, transform().position());
        previousHealth = currentHealth;
        startRoutine(FlashDamage());
    }
}

void FishHealth::die() {
    // The rest of die() and of onUpdate() still uses this object, so both rely on destroy not
    // taking effect at once.
    world().destroy(&gameObject());
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    if (!inventory) throw std::logic_error("FishHealth.die needs a PlayerInventory in the scene");
    if (!FishItem) throw std::logic_error("FishHealth on '" + gameObject().name() + "' has no FishItem record");
    if (!inventory->AddUnScaledFish(FishItem->Clone())) return;
    if (FishCollection::RecordCatch(FishItem->fishName)) FishCollection::AnnounceNewFish(FishItem->fishName);
    if (!catchPopup) return;
    fg::GameObject* popup =
        world().instantiate(*catchPopup, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (CatchPopup* moment = popup->getComponent<CatchPopup>()) moment->show(*FishItem);
}

fg::Routine FishHealth::FlashDamage() {
    world().log().message("FLAHS");
    fg::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) throw std::logic_error("FishHealth on '" + gameObject().name() + "' has no sprite renderer to flash");
    sprite->setColor(flashColor);
    co_await fg::WaitSeconds{flashDuration};
    // Fetched again because the sprite may have gone during the wait.
    if (fg::SpriteRenderer* s = spriteRenderer.get()) s->setColor(glm::vec4(1.0f));
}
