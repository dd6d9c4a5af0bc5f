/*
 * Adds the boat's values to the caller's dump object, writing null where a source is missing so
 * that its keys are present in every dump.
 */
#include "app/boat_state_dump.h"

#include "boat/feeding_lock_badge.h"
#include "boat/interations_handler.h"
#include "boat/player_movement.h"
#include "platform/world.h"
#include "state/player_stats.h"

namespace fg::app {

void addBoatState(World& world, Json& dump) {
    const PlayerStats* stats = PlayerStats::Instance.get();
    dump["inGame"] = stats ? Json(stats->inGame) : Json(nullptr);
    const PlayerMovement* player = world.findObjectOfType<PlayerMovement>(true);
    // With a character present its own handler is final, even a null one; the world is searched
    // only without a character.
    const InterationsHandler* zones = player ? player->interactions() : world.findObjectOfType<InterationsHandler>(true);
    dump["lastInteraction"] =
        zones && !zones->lastInteraction.empty() ? Json(zones->lastInteraction) : Json(nullptr);
    dump["playerX"] = player ? Json(player->transform().position().x) : Json(nullptr);
    const FeedingLockBadge* badge = world.findObjectOfType<FeedingLockBadge>();
    const std::optional<float> left = badge ? badge->lockLeft() : std::nullopt;
    dump["feedingLockLeft"] = left ? Json(*left) : Json(nullptr);
}

}  // namespace fg::app
