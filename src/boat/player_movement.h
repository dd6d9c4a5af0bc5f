#pragma once
// The character on the deck: walks left (A) and right (D) between two x bounds with a
// footstep at a fixed interval, and on E starts the action of the zone it stands in
// (fishing, scaling or feeding). Walking and E work only while the hook launcher is idle
// and the deck has the screen: not while the main menu shows (the player is not in the
// game) or the shop is open. Each action first checks the inventory; when it cannot
// start, a tip is raised on "提示文本" instead.
#include "boat/customer_feeder.h"
#include "boat/interations_handler.h"
#include "fishing/hook_launcher.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/content.h"
#include "platform/delegate.h"
#include "platform/object.h"

#include <cstdint>
#include <memory>

namespace fg {
class ContentRegistry;
}

class MainMenu;
class ShopMenu;
class CollectionScreen;

class PlayerMovement : public fg::Component {
public:
    static constexpr const char* kBagFullTip = "背包满了，请去刮掉鱼鳞吧";
    static constexpr const char* kNoFishTip = "鱼不足了，快去钓鱼吧";
    static constexpr const char* kMeatFullTip = "鱼肉满了，快去投喂吧";
    static constexpr const char* kNoMeatTip = "鱼肉不足，请去刮掉鱼鳞吧";

    float leftBound = -10.0f;   // world x limits of the character
    float rightBound = 10.0f;
    // 1 while walking left (A), -1 while walking right (D), 0 standing; kept while the
    // launcher is busy.
    std::int32_t WalkDirection = 0;
    float walkIntervalSpeed = 0.5f;             // seconds between footsteps
    std::shared_ptr<fg::AudioClip> walkSound;   // editor-set
    // Invoked when feeding starts. Emptied on creation, so listeners add themselves in code
    // (the character's feeding animation) after that.
    fg::EventList FeedingCustomer;

    bool IsWalking() const { return WalkDirection != 0; }
    // While the cook throws, it stands: the throw's pictures have no stride, so walking on
    // would slide the feet. A key still held walks again when the throw ends.
    void setThrowing(bool throwing) { throwing_ = throwing; }

    // The zone actions. Each may refuse with a tip (see the header comment).
    void BeginFishing();
    void BeginScaling();
    void BeginFeeding();

    // The frame's steps: walking, then the E key.
    void handleMovement();
    void handleInteraction();
    // One footstep step of a walking frame.
    void manageWalkSound();

    // Finds the launcher (from the parent down), the interactions handler (from this
    // object down) and the scene's customer feeder; empties FeedingCustomer.
    void onCreate() override;
    void onUpdate() override;

    // The launcher is idle and neither the main menu nor the shop shows: only then do
    // walking and E act.
    bool deckTakesInput() const;

    InterationsHandler* interactions() const { return interactionsHandler.get(); }
    float speed() const { return playerSpeed; }

protected:
    float playerSpeed = 0.0f;  // world units per second (editor-set)

private:
    friend void registerBoatTypes(fg::ContentRegistry& registry);

    fg::Ref<InterationsHandler> interactionsHandler;
    fg::SceneRef scalingScene;                // editor-set
    fg::Ref<::HookLauncher> HookLauncher;     // found on creation
    float walkTimer = 0.0f;                   // seconds to the next footstep; may go negative
    fg::Ref<CustomerFeeder> customerManager;  // found on creation, if the scene has one
    // The screens that take the deck's input while they show, if the scene has them.
    fg::Ref<MainMenu> mainMenu;
    fg::Ref<ShopMenu> shopMenu;
    fg::Ref<CollectionScreen> collectionScreen;  // optional: its window takes the screen while open
    void findScreens();
    // Keys held when the deck took input again (a dive ended, a menu closed): ignored until let go.
    bool deckHadInput_ = false;
    bool staleA_ = false, staleD_ = false;
    bool throwing_ = false;
};
