#pragma once
// The deck character's state master: knows whether the character walks ("IsWalking":
// it has a walking direction and really moved this frame, so it does not walk on the
// spot against the deck's ends or while the hook is out), plays the "Feeding" state when
// the player feeds (not during the feeding lock, when the press throws nothing), holds the
// cook still while it throws (no sliding feet), and turns the character to face the way it
// walks (a half turn about the vertical axis mirrors it while walking left) or, while
// throwing, the customer it throws to.
#include "animation/animation_state_master.h"
#include "boat/player_movement.h"

#include <cstdint>
#include <optional>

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
    bool Moved() const { return moved; }
    // Whether the character is turned half round: while throwing, toward the customer
    // (none: the way the throw is drawn); otherwise when walking left.
    static bool Mirrored(bool throwing, std::int32_t walkDirection, float cookX, std::optional<float> customerX);

protected:
    void PopulateConditionDictionary() override;

private:
    void subscribeToEvents();
    void unsubscribeToEvents();
    void OnFeeding();


    fg::Ref<PlayerMovement> playerMovement;
    float lastX = 0.0f;
    bool moved = false;
};
