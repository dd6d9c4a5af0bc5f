/*
 * Chooses the knife once, at the start, spawns its template and passes the record and its figures
 * to the KnifeMovement on the new object.
 */
#include "scaling/knife_manager.h"

#include "platform/world.h"
#include "scaling/knife_movement.h"
#include "state/player_stats.h"

void KnifeManager::onStart() {
    PlayerStats* stats = PlayerStats::Instance.get();
    if (stats && stats->currentKnife) {
        currentKnife = stats->currentKnife;
    } else {
        currentKnife = defaultKnife;
        world().log().warning("No knife found in player stats. Using default knife.");
    }
    // Covers two cases, no record at all and a record without a template; the message names the
    // record in the second.
    if (!currentKnife || !currentKnife->knife_prefab) {
        const std::string name = currentKnife ? "'" + currentKnife->name() + "'" : std::string("(none: set defaultKnife)");
        world().log().error("KnifeManager: the knife record " + name + " has no knife template (knife_prefab)");
        return;
    }
    fg::GameObject* knife = world().instantiate(*currentKnife->knife_prefab, transform().position(), transform().rotation());
    // Only z is replaced. KnifeMovement sets z to 0 once it follows the pointer.
    glm::vec3 position = knife->transform().position();
    position.z = kKnifeZ;
    knife->transform().setPosition(position);
    if (KnifeMovement* movement = knife->getComponent<KnifeMovement>()) {
        movement->SetKnife(currentKnife);
        // Damage and speed are copied, so later changes to the record do not reach the scales.
        movement->SetKnifeDamage(currentKnife->damage);
        movement->SetKnifeSpeed(currentKnife->maxSpeed);
    }
}
