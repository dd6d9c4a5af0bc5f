#pragma once
// The fishing state machine on the boat: idle on deck, firing while the hook dives,
// retracting while it is reeled in. Firing creates the equipped hook with the rod's
// speeds and the hook's damage; the dive ends when the unscaled fish list is full or
// the rod's dive time is used up, and then the inventory and the stats are saved.
#include "fishing/fishing_button_panel.h"
#include "platform/component.h"
#include "platform/delegate.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "state/fish_item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fg {
class ContentRegistry;
}

class HookMovement;
class HookAttacking;
class HookTrailManager;

class HookLauncher : public fg::Component {
public:
    enum class HookLauncherState : std::int32_t { Inactive = 0, Idle = 1, Firing = 2, Retracting = 3 };

    // Within this distance (x-y plane, world units) of the firing point the hook is back.
    static constexpr float kReturnDistance = 0.3f;

    HookLauncherState launcherState() const { return state; }
    // The only way to change state: the old state's exit action, then the entry action
    // of the state held after each step (Idle, then Firing, then Retracting). Setting the
    // current state again runs its exit and entry actions again.
    void setLauncherState(HookLauncherState newState);

    fg::Ref<fg::GameObject> firingPoint;     // where the hook is created and reeled back to (editor-set)
    fg::Ref<FishingButtonPanel> inGameButton; // locked while diving (editor-set); optional
    fg::Ref<fg::GameObject> playerTransform; // camera target while idle (editor-set)
    float currentDepth = 0.0f;               // seconds of the dive so far

    fg::EventList enterIdleStateEvent;
    fg::EventList enterFiringStateEvent;
    fg::EventList enterRetractStateEvent;

    // The live hook, or nullptr.
    fg::GameObject* hook() const { return currnetHook.get(); }

    void enterIdleState();
    void enterFiringState();
    void enterRetractingState();
    void exitIdleState() {}
    void exitFiringState();
    void exitRetractingState();
    void IdleState() {}
    void FiringState();
    void RetractingState();

    // Takes the hook's three components and gives them the rod's speeds and the hook's
    // damage; logs an error naming the first missing component and sets nothing then.
    void setCurrentHookProperties(fg::GameObject& hook);
    // Destroys the hook.
    void resetCurrentHookProperties();

    void onStart() override;
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    HookLauncherState state = HookLauncherState::Inactive;
    std::vector<std::shared_ptr<FishItem>> currentFishesHooked;  // carried; never filled
    fg::Ref<fg::GameObject> currnetHook;
    fg::Ref<HookMovement> currentHookMovement;
    fg::Ref<HookAttacking> currentHookAttacking;
    fg::Ref<HookTrailManager> currentHookTrail;
};

// "Inactive", "Idle", "Firing" or "Retracting".
const char* launcherStateName(HookLauncher::HookLauncherState state);
