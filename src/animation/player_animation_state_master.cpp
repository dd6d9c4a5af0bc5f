#include "animation/player_animation_state_master.h"
#include "platform/portable_math.h"

#include "customers/customer_manager.h"
#include "platform/game_object.h"
#include "services/magic_book_of_tricks.h"

#include <glm/gtc/quaternion.hpp>

void PlayerAnimationStateMaster::PopulateConditionDictionary() {
    Conditions.insert_or_assign("IsWalking", [this] {
        const PlayerMovement* m = playerMovement.get();
        if (!m) throw MissingReference("no PlayerMovement under '" + gameObject().name() + "'");
        return m->IsWalking() && moved;
    });
}

void PlayerAnimationStateMaster::onStart() {
    fg::Transform& top = MagicBookOfTricks::GetTopLevelParent(transform());
    playerMovement = top.gameObject().getComponentInChildren<PlayerMovement>();
    if (const PlayerMovement* m = playerMovement.get()) lastX = m->transform().position().x;
    subscribeToEvents();
}

void PlayerAnimationStateMaster::subscribeToEvents() {
    if (PlayerMovement* m = playerMovement.get())
        m->FeedingCustomer.add(fg::EventList::Handler::bind<&PlayerAnimationStateMaster::OnFeeding>(this));
}

void PlayerAnimationStateMaster::unsubscribeToEvents() {
    if (PlayerMovement* m = playerMovement.get())
        m->FeedingCustomer.remove(fg::EventList::Handler::bind<&PlayerAnimationStateMaster::OnFeeding>(this));
}

void PlayerAnimationStateMaster::OnFeeding() {
    // The press comes before the feeding itself: a lock still running means this one
    // throws nothing, so the cook does not either.
    if (const CustomerManager* customers = CustomerManager::Instance.get(); customers && customers->feedingLocked()) return;
    TriggerAnimationState(kFeedingState);
    if (PlayerMovement* m = playerMovement.get()) m->setThrowing(true);
}

bool PlayerAnimationStateMaster::Mirrored(bool throwing, std::int32_t walkDirection, float cookX,
                                          std::optional<float> customerX) {
    // The throw is drawn facing left, toward the customers off the stern: it turns round
    // only for a customer on the other side. Walking left (WalkDirection 1) turns the
    // character half round; anything else faces the way the walk is drawn (right).
    if (throwing) return customerX && *customerX > cookX;
    return walkDirection > 0;
}

void PlayerAnimationStateMaster::onUpdate() {
    const PlayerMovement* m = playerMovement.get();
    if (m) {
        const float x = m->transform().position().x;
        moved = x != lastX;
        lastX = x;
    }
    StateUpdate();
    if (!m) return;
    const AnimationState* state = GetCurrentState();
    const bool throwing = state && state->name == kFeedingState;
    if (PlayerMovement* walker = playerMovement.get()) walker->setThrowing(throwing);
    std::optional<float> customerX;
    if (const CustomerManager* customers = CustomerManager::Instance.get())
        if (const fg::GameObject* customer = customers->customerObject()) customerX = customer->transform().position().x;
    const bool mirrored = Mirrored(throwing, m->WalkDirection, transform().position().x, customerX);
    transform().setRotation(mirrored ? fg::portable::rotationY(glm::pi<float>()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
