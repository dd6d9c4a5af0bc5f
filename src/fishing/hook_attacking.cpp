/*
 * Counts a cooldown down each frame and lets a trigger entry strike only once it has run out.
 */
#include "fishing/hook_attacking.h"

#include "fishing/fish_health.h"
#include "platform/physics.h"
#include "platform/world.h"

#include <stdexcept>

void HookAttacking::onStart() { attacktimer = attackCoolDown; }

void HookAttacking::onUpdate() { attacktimer -= world().time().deltaTime; }

void HookAttacking::onTriggerEnter(fg::Collider2D& collision) {
    fg::GameObject& target = collision.gameObject();
    if (!target.compareTag(targetTag) || attacktimer > 0.0f || isRetracting) return;
    // Restarted before the FishHealth lookup, so an entry that ends in the throw below still uses
    // up the cooldown.
    attacktimer = attackCoolDown;
    FishHealth* health = target.getComponent<FishHealth>();
    if (!health) throw std::logic_error("'" + target.name() + "' is tagged " + targetTag + " but has no FishHealth");
    health->dealDamage(damage);
    world().log().message("Hit a fish");
}
