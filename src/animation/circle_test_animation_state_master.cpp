/*
 * Drives a state master from the keyboard, feeding key states in as conditions and turning held
 * keys into direct triggers and override removals after the regular frame step.
 */
#include "animation/circle_test_animation_state_master.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"

void CircleTestAnimationStateMaster::PopulateConditionDictionary() {
    Conditions.insert_or_assign("UpButtonPressed", [this] { return world().input().keyboardHeld(fg::Key::Up); });
    Conditions.insert_or_assign("UpButtonReleased", [this] { return world().input().released(fg::Key::Up); });
}

void CircleTestAnimationStateMaster::onStart() {
    for (AnimationStateOverrideHandler* handler : gameObject().getComponentsInChildren<AnimationStateOverrideHandler>())
        AssignOverrideHandler(*handler);
}

void CircleTestAnimationStateMaster::onUpdate() {
    StateUpdate();
    const fg::Input& input = world().input();
    // StateUpdate() has run first, so a state is normally current by now. The trigger is unforced:
    // it is refused while a higher state runs, and restarts "Fall" if that is already running.
    if (input.keyboardHeld(fg::Key::K)) TriggerAnimationState(kFallState);
    if (input.keyboardHeld(fg::Key::R)) {
        if (const auto* handler = gameObject().getComponentInChildren<AnimationStateOverrideHandler>())
            RemoveOverrideHandler(handler->Key());
    }
}
