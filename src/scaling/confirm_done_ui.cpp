/*
 * Shows what finishing the fish now would bring and carries out the player's choice. Initialize
 * stores the manager, inventory and hub scene, fills the worth line and wires the buttons to the
 * three handlers. Both finishing handlers have the manager book the fish before they load a scene,
 * because the collected total lives in the scene being left. Each handler ends by destroying the
 * dialog's own object.
 */
#include "scaling/confirm_done_ui.h"

#include "localization/localizor.h"
#include "platform/ads.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "state/game_prefs.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <algorithm>
#include <string>
#include <utility>

void ConfirmDoneUI::Initialize(ScalingSceneManager* manager, PlayerInventory* inventory, fg::SceneRef hub) {
    sceneManager = manager;
    playerInventory = inventory;
    hubScene = std::move(hub);
    // The comparison is strict: with room for 5, a list of 4 still shows the button and a list of
    // 5 hides it.
    const bool nextFishPossible =
        inventory && inventory->UnscaledHasFish() &&
        static_cast<std::int32_t>(inventory->scaledFish.size()) < inventory->maxFishInInventory;
    if (fg::Button* next = nextFishButton.get()) next->gameObject().setActive(nextFishPossible);
    if (fg::Text* worth = worthText.get(); worth && manager) {
        const std::int32_t least = ScalingSceneManager::kLeastScaledValue;
        std::string line = Localizor::GetLoc(kWorthKey, true).value_or("Scraped: worth {0}. Unscraped: {1}");
        // Only the first occurrence of each mark is replaced. SetFishScaledValue applies the same
        // floor, so a total below it shows the same number twice.
        for (const auto& [mark, value] : {std::pair{"{0}", std::max(manager->GetTotalValue(), least)}, std::pair{"{1}", least}})
            if (const std::size_t at = line.find(mark); at != std::string::npos) line.replace(at, 3, std::to_string(value));
        worth->setText(std::move(line));
    }
    if (fg::Button* b = returnToBoatButton.get()) b->addListener([this] { OnReturnToBoat(); });
    if (fg::Button* b = nextFishButton.get()) b->addListener([this] { OnNextFish(); });
    if (fg::Button* b = backButton.get()) b->addListener([this] { OnBack(); });
}

void ConfirmDoneUI::OnReturnToBoat() {
    if (fg::AdService* ads = fg::AdService::find(world())) ads->showPlacement("OpenPlayScene");
    // Must come before the save below, since this call puts the fish into one of the inventory's
    // lists.
    if (ScalingSceneManager* manager = sceneManager.get()) manager->SetFishScaledValue();
    // The scraped fish and the money go to disk together.
    GamePrefs::SaveTogether([] {
        if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->Save();
        if (PlayerStats* stats = PlayerStats::Instance.get()) stats->Save();
    });
    world().loadScene(hubScene);
    world().destroy(&gameObject());
}

void ConfirmDoneUI::OnNextFish() {
    const PlayerInventory* inventory = playerInventory.get();
    if (inventory && inventory->UnscaledHasFish()) {
        world().log().message("Next Fish clicked!");
        if (ScalingSceneManager* manager = sceneManager.get()) manager->SetFishScaledValue();
        // Loading the active scene again gives a fresh manager, whose onStart takes the next
        // waiting fish.
        world().loadScene(world().activeSceneName());
    }
    world().destroy(&gameObject());
}

void ConfirmDoneUI::OnBack() {
    world().log().message("Back clicked!");
    world().destroy(&gameObject());
}
