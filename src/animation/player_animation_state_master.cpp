/*
 * Links a character's animation to its PlayerMovement in three ways: a polled walking condition, a
 * feeding event that triggers a state directly, and a facing applied after each frame's state
 * step.
 */
#include "animation/player_animation_state_master.h"

#include "platform/game_object.h"
#include "services/magic_book_of_tricks.h"

#include <glm/gtc/quaternion.hpp>

void PlayerAnimationStateMaster::PopulateConditionDictionary() {
    Conditions.insert_or_assign("IsWalking", [this] {
        const PlayerMovement* m = playerMovement.get();
        if (!m) throw MissingReference("no PlayerMovement under '" + gameObject().name() + "'");
        return m->IsWalking();
    });
}

void PlayerAnimationStateMaster::onStart() {
    fg::Transform& top = MagicBookOfTricks::GetTopLevelParent(transform());
    playerMovement = top.gameObject().getComponentInChildren<PlayerMovement>();
    // Must follow the search above, because subscribing does nothing while playerMovement is null.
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

// The trigger is unforced, so feeding does not interrupt a state higher in the stack, and it has
// no effect before a first state is running.
void PlayerAnimationStateMaster::OnFeeding() { TriggerAnimationState(kFeedingState); }

void PlayerAnimationStateMaster::onUpdate() {
    StateUpdate();
    const PlayerMovement* m = playerMovement.get();
    if (!m) return;
    // Walking left (WalkDirection 1) turns the character half round about y; anything
    // else faces the way the picture is drawn.
    const glm::quat facing = m->WalkDirection > 0 ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))
                                                  : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The rotation is set outright rather than added to the last one, so repeated frames with
    // WalkDirection 1 stay at 180 degrees instead of flipping. Values of 0 or below give the
    // identity rotation.
    transform().setRotation(facing);
}
