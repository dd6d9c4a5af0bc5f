#pragma once
// A customer's own small state machine, on the object made from its record's template:
// it walks in to where it is fed, stands, runs the feeding timer the manager starts,
// tells the manager when a feeding is over, and walks off to the leave point, where the
// object removes itself. Customers survive scene loads, so the sprites are hidden while
// any scene other than the boat is shown; the logic keeps running meanwhile.
#include "platform/component.h"
#include "platform/delegate.h"
#include "platform/object.h"
#include "platform/render.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace fg {
class ContentRegistry;
}

class CustomerMovement : public fg::Component {
public:
    enum class CustomerState : std::int32_t { Idle = 0, Feeding = 1, Leaving = 2, Entering = 3 };
    using FeedingCompleteHandler = fg::Delegate<void()>;

    static constexpr const char* kHubWorld = "Hub World";
    // A customer this close (world units, straight line) to its destination has arrived.
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr double kTimeTolerance = 1e-6;  // seconds

    // Raised when a feeding's time is up, after the state has gone back to Idle, so a
    // subscriber may set another state.
    fg::MulticastDelegate<> OnFeedingComplete;

    CustomerState currentState() const { return currentState_; }

    void SetFeedingPos(glm::vec3 feedingPosition) { feedingPos = feedingPosition; }
    void SetLeavePos(glm::vec3 leavePosition) { leavePos = leavePosition; }
    void SetEntering() { currentState_ = CustomerState::Entering; }
    void SetIdle();
    // Feeds the customer for `feedingDuration` seconds of game time (0 or less ends in
    // the first frame of feeding); a second call restarts the timer. A customer still
    // rowing in comes on to the boat first and eats there.
    void SetFeeding(float feedingDuration);
    // A feeding waits for the customer to arrive.
    bool FeedingOnArrival() const { return pendingFeeding >= 0.0f; }
    void SetLeaving() { currentState_ = CustomerState::Leaving; }
    bool InHubWorld() const;

    glm::vec3 feedingPosition() const { return feedingPos; }
    glm::vec3 leavePosition() const { return leavePos; }

    // Walks in (unless the manager already fed or sent it off before this first frame)
    // and takes the sprite renderers that are active now.
    void onStart() override;
    void onUpdate() override;

private:
    friend void registerCustomerTypes(fg::ContentRegistry& registry);

    void MoveTowards(glm::vec3 targetPosition);
    void SetSpriteRenderersEnabled(bool enabled);

    glm::vec3 feedingPos{0.0f};
    glm::vec3 leavePos{0.0f};
    float moveSpeed = 4.0f;  // world units per second
    float feedingTimer = 1.5f;
    float pendingFeeding = -1.0f;  // seconds of a feeding to start on arrival; below 0: none
    double feedingElapsed = 0.0;  // summed in double and compared with a microsecond to spare,
                                  // so 100 frames of 0.02 s make 2 seconds despite rounding
    std::vector<fg::Ref<fg::SpriteRenderer>> spriteRenderers;
    CustomerState currentState_ = CustomerState::Idle;
};

// "Idle", "Feeding", "Leaving" or "Entering".
const char* customerStateName(CustomerMovement::CustomerState state);
