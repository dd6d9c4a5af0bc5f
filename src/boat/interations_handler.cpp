/*
 * Turns trigger contacts into the deck zone that PlayerMovement reads from lastInteraction when E
 * is pressed. Entering a zone records its name, shows its indicators and starts its marker;
 * staying repeats all but the marker, and leaving hides and stops everything for that zone. The
 * zone index from zoneOf ties the three together and also picks the entry in spriteEffects.
 * Contacts with other objects are only logged on entering and staying.
 */
#include "boat/interations_handler.h"

#include "platform/physics.h"
#include "platform/world.h"
#include "state/player_inventory.h"

#include <stdexcept>

namespace {

void show(const fg::Ref<fg::GameObject>& indicator, bool shown) {
    if (fg::GameObject* o = indicator.get()) o->setActive(shown);
}

// Throws when no inventory exists, so a zone cannot be entered without one. The exit methods never
// call this.
const PlayerInventory& inventory() {
    const PlayerInventory* i = PlayerInventory::Instance.get();
    if (!i) throw std::logic_error("InterationsHandler needs a PlayerInventory in the scene");
    return *i;
}

}  // namespace

void InterationsHandler::onStart() {
    for (const fg::Ref<fg::GameObject>* indicator : {&fishingIndicator, &scalingIndicator, &feedingIndicator,
                                                     &fishingIndicator1, &scalingIndicator1, &feedingIndicator1})
        show(*indicator, false);
}

// The match is exact, including case and spaces, so renaming a zone object in the scene turns it
// into an ordinary contact.
int InterationsHandler::zoneOf(const std::string& name) {
    if (name == kFishingZone) return 0;
    if (name == kScalingZone) return 1;
    if (name == kFeedingZone) return 2;
    return -1;
}

void InterationsHandler::enter(int zone) {
    if (zone == 0) EnterFishing();
    else if (zone == 1) EnterScaling();
    else EnterFeeding();
}

// Expects an index from 0 up: -1 would pass the size test and then become a huge index in the
// cast. Callers rule it out beforehand.
void InterationsHandler::marker(int zone, bool start) {
    // A missing marker leaves the zone without its effect; the zone itself still works.
    if (zone >= static_cast<int>(spriteEffects.size())) return;
    if (SpriteEffect* effect = spriteEffects[static_cast<std::size_t>(zone)].get()) {
        if (start) effect->StartFloatEffect();
        else effect->StopFloatEffect();
    }
}

void InterationsHandler::onTriggerEnter(fg::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    const int zone = zoneOf(name);
    if (zone < 0) {
        world().log().message("Enter Collision: " + name);
        return;
    }
    enter(zone);
    marker(zone, true);
}

// Entering again on each stay contact keeps the action indicator in line with the inventory, for
// example when the last fish is used up inside the zone. The marker is left out so that its effect
// is not started over and over.
void InterationsHandler::onTriggerStay(fg::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    const int zone = zoneOf(name);
    if (zone < 0) world().log().message("Enter Collision: " + name);
    else enter(zone);
}

void InterationsHandler::onTriggerExit(fg::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    switch (zoneOf(name)) {
        case 0: ExitFishing(); break;
        case 1: ExitScaling(); break;
        case 2: ExitFeeding(); break;
        default: world().log().message("Exit Collision: " + name);
    }
    // Runs for every contact that ends, known zone or not. A zone the character still touches
    // writes its name back at its next stay contact.
    lastInteraction.clear();
}

void InterationsHandler::EnterFishing() {
    lastInteraction = kFishingZone;
    show(fishingIndicator1, true);
    const PlayerInventory& i = inventory();
    // With a maximum of 5, the indicator shows at four unscaled fish and hides at five. The zone
    // indicator above does not depend on the count.
    show(fishingIndicator, static_cast<std::int32_t>(i.unscaledFish.size()) < i.maxFishInInventory);
}

void InterationsHandler::EnterScaling() {
    lastInteraction = kScalingZone;
    show(scalingIndicator1, true);
    show(scalingIndicator, !inventory().unscaledFish.empty());
}

void InterationsHandler::EnterFeeding() {
    lastInteraction = kFeedingZone;
    show(feedingIndicator1, true);
    show(feedingIndicator, !inventory().scaledFish.empty());
}

// The exit methods stop the marker themselves, while the enter methods leave starting it to
// onTriggerEnter.
void InterationsHandler::ExitFishing() {
    show(fishingIndicator, false);
    show(fishingIndicator1, false);
    marker(0, false);
}

void InterationsHandler::ExitScaling() {
    show(scalingIndicator, false);
    show(scalingIndicator1, false);
    marker(1, false);
}

void InterationsHandler::ExitFeeding() {
    show(feedingIndicator, false);
    show(feedingIndicator1, false);
    marker(2, false);
}
