/*
 * Reports the launcher's state and its hook's position, writing null for whichever cannot be read.
 */
#include "app/fishing_state_dump.h"

#include "fishing/hook_launcher.h"
#include "platform/world.h"

namespace fg::app {

void addFishingState(World& world, Json& dump) {
    const HookLauncher* launcher = world.findObjectOfType<HookLauncher>(true);
    dump["launcher"] = launcher ? Json(launcherStateName(launcher->launcherState())) : Json(nullptr);
    const GameObject* hook = launcher ? launcher->hook() : nullptr;
    // A hook marked for destruction counts as gone, even while the launcher still returns it.
    if (hook && !hook->destroyRequested()) {
        const glm::vec3 p = hook->transform().position();
        dump["hookPosition"] = {{"x", p.x}, {"y", p.y}};
    } else {
        dump["hookPosition"] = nullptr;
    }
}

}  // namespace fg::app
