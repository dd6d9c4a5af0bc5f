/*
 * Adds the "animation" object to the dump by asking two state masters for their current state and
 * block. The player's master is searched for in the world, the customer's is reached through the
 * CustomerManager.
 */
#include "app/animation_state_dump.h"

#include "animation/customer_animation_state_master.h"
#include "animation/player_animation_state_master.h"
#include "customers/customer_manager.h"
#include "platform/world.h"

namespace fg::app {

namespace {

// Without a current state the character still gets an object, with both fields null; only a
// missing master makes the whole value null.
Json masterState(const AnimationStateMaster* master) {
    if (!master) return nullptr;
    const AnimationState* state = master->GetCurrentState();
    const AnimationStateBlock* block = state ? state->CurrentBlock() : nullptr;
    return {{"state", state ? Json(state->name) : Json(nullptr)}, {"clip", block ? Json(block->name()) : Json(nullptr)}};
}

}  // namespace

void addAnimationState(World& world, Json& dump) {
    Json animation = Json::object();
    animation["player"] = masterState(world.findObjectOfType<PlayerAnimationStateMaster>());
    // The customer being served (not one still leaving).
    const CustomerManager* customers = CustomerManager::Instance.get();
    // A missing manager and a manager without a customer both end as a null object here, which
    // masterState turns into a null entry.
    const GameObject* customer = customers ? customers->customerObject() : nullptr;
    animation["customer"] =
        masterState(customer ? customer->getComponentInChildren<CustomerAnimationStateMaster>(true) : nullptr);
    dump["animation"] = std::move(animation);
}

}  // namespace fg::app
