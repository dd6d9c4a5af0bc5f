#include "settings/leave_scene.h"

#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "state/player_inventory.h"

void PutBackFishBeingScaled(fg::World& world) {
    ScalingSceneManager* manager = world.findObjectOfType<ScalingSceneManager>();
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    if (!manager || !inventory || !manager->fish || !manager->fishFromInventory) return;
    inventory->unscaledFish.insert(inventory->unscaledFish.begin(), manager->fish);
    manager->KeepScrapeForReload();  // a reload of the scene (a new language) carries on scraping
    manager->fishFromInventory = false;  // given back once, whatever asks again
}
