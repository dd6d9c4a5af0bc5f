#pragma once
// The deck character's state master: knows whether the character walks ("IsWalking"),
// plays the "Feeding" state when the player feeds, and turns the character to face the
// way it walks (a half turn about the vertical axis mirrors it while walking left).
#include "animation/animation_state_master.h"
#include "boat/player_movement.h"

class PlayerAnimationStateMaster : public AnimationStateMaster {
public:
    static constexpr const char* kFeedingState = "Feeding";

    // Finds the PlayerMovement from the character's top-level object down, then listens
    // to its FeedingCustomer event.
    void onStart() override;
    void onActivate() override { subscribeToEvents(); }
    void onDeactivate() override { unsubscribeToEvents(); }
    void onDestroy() override { unsubscribeToEvents(); }
    void onUpdate() override;

    PlayerMovement* movement() const { return playerMovement.get(); }

protected:
    void PopulateConditionDictionary() override;

private:
    void subscribeToEvents();
    void unsubscribeToEvents();
    void OnFeeding();

    fg::Ref<PlayerMovement> playerMovement;
};
