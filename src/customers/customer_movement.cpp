/*
 * Runs one customer's walk in, feeding and walk out, advancing by one state step per frame.
 * Callers set the two destinations and request states; onUpdate then moves the customer, counts
 * feeding time or stands still, and changes state itself on arrival or when the time is up. A
 * feeding requested during the walk in is parked in pendingFeeding and started on arrival.
 */
#include "customers/customer_movement.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <glm/geometric.hpp>

#include <algorithm>

void CustomerMovement::SetIdle() {
    currentState_ = CustomerState::Idle;
    pendingFeeding = -1.0f;
    feedingElapsed = 0.0;
}

void CustomerMovement::SetFeeding(float feedingDuration) {
    if (currentState_ == CustomerState::Entering) {
        // Fed before it is at the boat: eating out on the water, off screen, would leave
        // the player staring at an empty feeding spot.
        pendingFeeding = std::max(feedingDuration, 0.0f);
        // The state stays Entering. Clamping at 0 matters because a negative pendingFeeding means
        // that nothing is waiting.
        return;
    }
    pendingFeeding = -1.0f;
    feedingTimer = feedingDuration;
    currentState_ = CustomerState::Feeding;
    feedingElapsed = 0.0;
}

bool CustomerMovement::InHubWorld() const { return world().activeSceneName() == kHubWorld; }

void CustomerMovement::onStart() {
    // The manager sets Entering when it creates the customer; a feeding or a send-off it
    // asked for before this first frame must not be undone, or the manager would wait
    // for a feeding that never ends.
    if (currentState_ != CustomerState::Feeding && currentState_ != CustomerState::Leaving)
        currentState_ = CustomerState::Entering;
    for (fg::SpriteRenderer* renderer : gameObject().getComponentsInChildren<fg::SpriteRenderer>())
        spriteRenderers.emplace_back(renderer);
}

void CustomerMovement::onUpdate() {
    SetSpriteRenderersEnabled(InHubWorld());
    switch (currentState_) {
    case CustomerState::Entering:
        MoveTowards(feedingPos);
        if (glm::distance(transform().position(), feedingPos) < kArrivalDistance) {
            // Copied first because SetIdle resets pendingFeeding to -1. A parked duration of 0
            // still passes the test below and starts a feeding.
            const float waiting = pendingFeeding;
            SetIdle();
            if (waiting >= 0.0f) SetFeeding(waiting);
        }
        break;
    case CustomerState::Leaving:
        MoveTowards(leavePos);
        // The destroyRequested check keeps a further update at the leave point from asking for
        // destruction twice.
        if (glm::distance(transform().position(), leavePos) < kArrivalDistance && !gameObject().destroyRequested())
            world().destroy(&gameObject());
        break;
    case CustomerState::Feeding:
        feedingElapsed += world().time().deltaTime;
        if (feedingElapsed >= static_cast<double>(feedingTimer) - kTimeTolerance) {
            currentState_ = CustomerState::Idle;
            feedingElapsed = 0.0;
            OnFeedingComplete.invoke();
        }
        break;
    case CustomerState::Idle:
        break;
    }
}

void CustomerMovement::MoveTowards(glm::vec3 targetPosition) {
    const glm::vec3 position = transform().position();
    const glm::vec3 toTarget = targetPosition - position;
    const float distance = glm::length(toTarget);
    const float step = moveSpeed * world().time().deltaTime;
    // Lands exactly on the target instead of stepping past it: at speed 4 and a 0.02 s frame the
    // step is 0.08, so a customer 0.05 away is put on the spot. A distance of 0 also takes this
    // branch, which avoids dividing by zero.
    transform().setPosition(distance <= step ? targetPosition : position + toTarget * (step / distance));
}

void CustomerMovement::SetSpriteRenderersEnabled(bool enabled) {
    for (const fg::Ref<fg::SpriteRenderer>& renderer : spriteRenderers)
        if (fg::SpriteRenderer* r = renderer.get(); r && r->enabled() != enabled) r->setEnabled(enabled);
}

const char* customerStateName(CustomerMovement::CustomerState state) {
    switch (state) {
    case CustomerMovement::CustomerState::Idle: return "Idle";
    case CustomerMovement::CustomerState::Feeding: return "Feeding";
    case CustomerMovement::CustomerState::Leaving: return "Leaving";
    case CustomerMovement::CustomerState::Entering: return "Entering";
    }
    // Reached only for a value outside the four enumerators.
    return "Idle";
}
