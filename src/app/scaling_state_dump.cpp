/*
 * Fills the dump's "scaling" entry from the scaling manager found in the world, asking it for each
 * value at the moment of the call.
 */
#include "app/scaling_state_dump.h"

#include "platform/world.h"
#include "scaling/knife_movement.h"
#include "scaling/scaling_scene_manager.h"

namespace fg::app {

void addScalingState(World& world, Json& dump) {
    const ScalingSceneManager* manager = world.findObjectOfType<ScalingSceneManager>();
    if (!manager) {
        // An explicit null keeps the key in the dump in other scenes too.
        dump["scaling"] = nullptr;
        return;
    }
    dump["scaling"] = {
        {"fish", manager->fish ? Json(manager->fish->fishName) : Json(nullptr)},
        {"totalValue", manager->GetTotalValue()},
        {"largestValue", manager->GetNumOfScales()},
        {"scalesLeft", manager->ScalesLeft()},
        {"scalesCracked", manager->ScalesCracked()},
        {"dialogOpen", world.find(KnifeMovement::kConfirmDialogName) != nullptr},
    };
}

}  // namespace fg::app
