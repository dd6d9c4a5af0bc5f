/*
 * Walks the character and starts the zone actions, with deckTakesInput as the gate that walking
 * and E each ask on their own. A frame first looks up the menus that gate needs, then walks, then
 * handles E. The E key reads the zone name kept by the interactions handler and calls one of the
 * three Begin methods, which check the inventory before they touch the launcher, the scene or the
 * customer feeder.
 */
#include "boat/player_movement.h"

#include "boat/main_menu.h"
#include "collection/collection_screen.h"
#include "platform/ads.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "services/event_center.h"
#include "shop/shop_menu.h"
#include "state/player_inventory.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using LauncherState = HookLauncher::HookLauncherState;

// Throws instead of returning null, so the Begin methods can use the reference unchecked. A scene
// without an inventory therefore fails at the first zone action, not on loading.
PlayerInventory& inventory() {
    PlayerInventory* i = PlayerInventory::Instance.get();
    if (!i) throw std::logic_error("PlayerMovement needs a PlayerInventory in the scene");
    return *i;
}

void tip(const char* text) { EventCenter::Instance().TriggerEventListener<std::string>("提示文本", text); }

}  // namespace

void PlayerMovement::onCreate() {
    const fg::Transform* parent = transform().parent();
    const fg::GameObject& searchRoot = parent ? parent->gameObject() : gameObject();
    HookLauncher = searchRoot.getComponentInChildren<::HookLauncher>(true);
    // Without a launcher deckTakesInput stays false, so E does nothing either.
    if (!HookLauncher)
        world().log().error("PlayerMovement on '" + gameObject().name() +
                            "' found no HookLauncher under its parent; the character cannot walk");
    interactionsHandler = gameObject().getComponentInChildren<InterationsHandler>(true);
    customerManager = world().findObjectOfType<CustomerFeeder>(true);
    FeedingCustomer.clear();
}

bool PlayerMovement::deckTakesInput() const {
    const ::HookLauncher* launcher = HookLauncher.get();
    if (!launcher || launcher->launcherState() != LauncherState::Idle) return false;
    // After the menu's exit button the launcher stays idle, but the menu has the screen.
    const auto shown = [](const fg::Component* screen) { return screen && screen->gameObject().activeInHierarchy(); };
    // The collection screen is asked through isOpen because its window is a separate object: the
    // component can be active while the window is hidden.
    const CollectionScreen* collection = collectionScreen.get();
    return !shown(mainMenu.get()) && !shown(shopMenu.get()) && !(collection && collection->isOpen());
}

void PlayerMovement::findScreens() {
    // Looked up once the scene is complete: the menus may come after the deck in it.
    if (!mainMenu) mainMenu = world().findObjectOfType<MainMenu>(true);
    // A screen already found is kept, so the search repeats only for those still missing.
    if (!shopMenu) shopMenu = world().findObjectOfType<ShopMenu>(true);
    if (!collectionScreen) collectionScreen = world().findObjectOfType<CollectionScreen>(true);
}

void PlayerMovement::onUpdate() {
    findScreens();
    handleMovement();
    handleInteraction();
}

void PlayerMovement::handleMovement() {
    const fg::Input& input = world().input();
    if (!deckTakesInput()) {
        // Behind a menu the character stands (a dive keeps its last direction).
        if (HookLauncher && HookLauncher->launcherState() == LauncherState::Idle) WalkDirection = 0;
        // Makes the first frame with input again take note of which keys are already down.
        deckHadInput_ = false;
        return;
    }
    // A key still held from a dive's steering (or from behind a menu) walks nobody: the
    // cook waits for it to be let go and pressed again.
    if (!deckHadInput_) {
        // If D is still down when a dive ends, staleD_ is set and D is ignored until one frame
        // sees it released; a fresh press of A walks in the meantime.
        staleA_ = input.held(fg::Key::A);
        staleD_ = input.held(fg::Key::D);
        deckHadInput_ = true;
    }
    // From here a mark can only go from true to false. This runs before the throwing return, so a
    // key let go during a throw loses its mark too.
    staleA_ = staleA_ && input.held(fg::Key::A);
    staleD_ = staleD_ && input.held(fg::Key::D);
    if (throwing_) {
        WalkDirection = 0;
        return;
    }
    const float step = playerSpeed * world().time().deltaTime;
    glm::vec3 position = transform().position();
    // A wins when both keys count; a stale A leaves the way free for D.
    if (input.held(fg::Key::A) && !staleA_) {
        manageWalkSound();
        position.x -= step;
        WalkDirection = 1;
    } else if (input.held(fg::Key::D) && !staleD_) {
        manageWalkSound();
        position.x += step;
        WalkDirection = -1;
    } else {
        WalkDirection = 0;
    }
    // min/max rather than clamp: bounds given the wrong way round must not be undefined.
    position.x = std::min(std::max(position.x, leftBound), rightBound);
    // Set while standing as well, which brings a character placed outside the bounds back in. With
    // reversed bounds the right one wins: left 10 and right -10 put x at -10.
    transform().setPosition(position);
}

// The timer runs down only in walking frames, so standing pauses it, and starting at 0 it sounds
// on the first step. Overshoot is dropped: 0.01 left and a frame of 0.03 seconds give -0.02, and
// the timer restarts at the full interval.
void PlayerMovement::manageWalkSound() {
    walkTimer -= world().time().deltaTime;
    if (walkTimer > 0.0f) return;
    AudioManager::PlayOneShot(walkSound, transform().position());
    walkTimer = walkIntervalSpeed;
}

void PlayerMovement::handleInteraction() {
    if (!world().input().pressed(fg::Key::E) || !deckTakesInput()) return;
    const InterationsHandler* handler = interactionsHandler.get();
    if (!handler) return;
    // An empty name, or one that is none of the three zones, matches no branch and E does nothing.
    const std::string& zone = handler->lastInteraction;
    if (zone == InterationsHandler::kFishingZone) {
        BeginFishing();
        // The sea's pitch slides down whether or not the hook went out.
        if (AudioManager* audio = AudioManager::instance.get()) audio->BeginFishing();
    } else if (zone == InterationsHandler::kScalingZone) {
        BeginScaling();
        if (fg::AdService* ads = fg::AdService::find(world())) ads->showPlacement("OpenGameUI");
    } else if (zone == InterationsHandler::kFeedingZone) {
        BeginFeeding();
    }
}

void PlayerMovement::BeginFishing() {
    if (inventory().isUnscaledFishFull()) {
        tip(kBagFullTip);
        return;
    }
    // Leaving Idle turns deckTakesInput false, so walking and E stop until the launcher is idle
    // again.
    if (::HookLauncher* launcher = HookLauncher.get()) launcher->setLauncherState(LauncherState::Firing);
    // InGameButton listens for this and swaps the boat controls for the steering ones.
    EventCenter::Instance().TriggerEventListener("显示钓鱼按钮");
}

void PlayerMovement::BeginScaling() {
    const PlayerInventory& i = inventory();
    // Having no fish is tested before full meat, so when both hold the player is told to go
    // fishing.
    if (i.unscaledFish.empty()) tip(kNoFishTip);
    else if (i.isScaledFishFull()) tip(kMeatFullTip);
    else world().loadScene(scalingScene);
}

void PlayerMovement::BeginFeeding() {
    if (inventory().scaledFish.empty()) {
        tip(kNoMeatTip);
        return;
    }
    // The listeners run before the feeder is asked, and they run even in a scene that has none.
    FeedingCustomer.invoke();
    if (CustomerFeeder* customers = customerManager.get()) customers->FeedCurrentCustomer();
}
