#pragma once
// The confirm dialog of the scaling scene. Return to the boat finishes the fish, saves
// and loads the boat; Next Fish finishes the fish and restarts the scene with the next
// one, without saving; Back closes the dialog and scraping goes on. Next Fish shows only
// while a fish waits and the scaled list has room. The dialog says what the fish is worth
// as scraped so far against unscraped, so the reason to scrape is plain.
#include "platform/component.h"
#include "platform/content.h"
#include "platform/object.h"
#include "platform/ui.h"

class PlayerInventory;
class ScalingSceneManager;

class ConfirmDoneUI : public fg::Component {
public:
    fg::Ref<fg::Button> returnToBoatButton;  // editor-set
    fg::Ref<fg::Button> nextFishButton;      // editor-set
    fg::Ref<fg::Button> backButton;          // editor-set
    fg::Ref<fg::Text> worthText;             // editor-set, may be empty
    static constexpr const char* kWorthKey = "scaling.worth";  // "{0}" scraped, "{1}" unscraped
    fg::Ref<ScalingSceneManager> sceneManager;
    fg::Ref<PlayerInventory> playerInventory;
    fg::SceneRef hubScene;

    // Called once by the Done button right after the dialog is created.
    void Initialize(ScalingSceneManager* manager, PlayerInventory* inventory, fg::SceneRef hub);
    void OnReturnToBoat();
    void OnNextFish();
    void OnBack();
};
