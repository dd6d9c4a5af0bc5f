/*
 * Lets the hook strike fish that enter its trigger and carry the ones it has caught. A strike
 * passes through the cooldown timer, which onUpdate runs down, and then goes to the fish's
 * FishHealth. carry makes the fish a child of the hook and counts it, and that count decides
 * whether breaking the surface makes a splash.
 */
#include "fishing/hook_attacking.h"

#include "fishing/fish_health.h"
#include "fishing/fish_movement.h"
#include "fishing/hooked_fish.h"
#include "fishing/turn_toward.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/world.h"

#include <stdexcept>

void HookAttacking::onStart() { attacktimer = attackCoolDown; }

void HookAttacking::onUpdate() {
    attacktimer -= world().time().deltaTime;
    const glm::vec3 at = transform().position();
    const bool below = at.y < surfaceY;
    // Fires only on the frame of the crossing: with surfaceY at -9, going from -9.2 to -8.9
    // splashes once. Exactly -9 already counts as out of the water.
    if (underwater && !below && carried > 0 && surfaceSplash)
        world().instantiate(*surfaceSplash, {at.x, surfaceY, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    underwater = below;
}

void HookAttacking::carry(FishHealth& fish) {
    fg::GameObject& body = fish.gameObject();
    body.setTag("Untagged");
    for (fg::Collider2D* collider : body.getComponentsInChildren<fg::Collider2D>()) collider->setEnabled(false);
    if (FishMovement* movement = body.getComponent<FishMovement>()) movement->setEnabled(false);
    body.transform().setParent(&transform());
    // Nose up to the bend, the later ones turned out to either side.
    constexpr float kFan[] = {0.0f, 24.0f, -24.0f, 44.0f, -44.0f};
    // Uses the count before it is raised: the first fish hangs at 0 degrees, the second at 24, the
    // third at -24, and the sixth starts over at 0.
    const float degrees = kFan[carried % 5];
    const glm::quat turn = fishing::rotationZ(degrees);
    HookedFish* hooked = body.getComponent<HookedFish>();
    if (!hooked) hooked = body.addComponent<HookedFish>();
    hooked->hangAt(turn * glm::vec3(0.0f, -0.75f, -0.01f), turn);
    ++carried;
}

void HookAttacking::onTriggerEnter(fg::Collider2D& collision) {
    fg::GameObject& target = collision.gameObject();
    // One timer serves all fish, so a second fish entering during the cooldown is ignored, not
    // struck later.
    if (!target.compareTag(targetTag) || attacktimer > 0.0f || isRetracting) return;
    attacktimer = attackCoolDown;
    FishHealth* health = target.getComponent<FishHealth>();
    if (!health) throw std::logic_error("'" + target.name() + "' is tagged " + targetTag + " but has no FishHealth");
    health->struckBy(gameObject());
    health->dealDamage(damage);
    world().log().message("Hit a fish");
}
