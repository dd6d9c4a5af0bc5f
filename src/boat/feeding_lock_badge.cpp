/*
 * Each frame turns the customer manager's lock into one optional fraction and hands it to show,
 * which changes the badge and bar only when that fraction differs from the last. onStart has to
 * run first, since it records the colour that show restores and the scale that it multiplies.
 */
#include "boat/feeding_lock_badge.h"

#include "customers/customer_manager.h"
#include "customers/customer_movement.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"

#include <algorithm>

void FeedingLockBadge::onStart() {
    badge_ = gameObject().getComponent<fg::SpriteRenderer>();
    if (badge_) badgeColor_ = badge_->color();
    if (bar) {
        barScale_ = bar->transform().localScale();
        bar->setActive(false);
    }
}

void FeedingLockBadge::onUpdate() {
    const CustomerManager* customers = CustomerManager::Instance.get();
    if (!customers || !customers->feedingLocked()) {
        elapsed_ = 0.0f;
        show(std::nullopt);
        return;
    }
    // The bar stays full while the meat flies (or the customer still rows in), then runs
    // out over the eating, in game time like the customer's feeding.
    const fg::GameObject* customer = customers->customerObject();
    const CustomerMovement* movement = customer ? customer->getComponent<CustomerMovement>() : nullptr;
    if (movement && movement->currentState() == CustomerMovement::CustomerState::Feeding) elapsed_ += world().time().deltaTime;
    const float seconds = customers->feedingLockSeconds();
    // One second into a 4 second lock, 1 - 1/4 leaves 0.75. A lock length of zero or less skips
    // the division and empties the bar.
    show(seconds > 0.0f ? std::clamp(1.0f - elapsed_ / seconds, 0.0f, 1.0f) : 0.0f);
}

void FeedingLockBadge::show(std::optional<float> left) {
    if (left_ == left) return;
    const bool wasLocked = left_.has_value();
    left_ = left;
    if (badge_ && wasLocked != left.has_value()) badge_->setColor(left ? kLockedTint : badgeColor_);
    fg::GameObject* b = bar.get();
    if (!b) return;
    if (b->activeSelf() != left.has_value()) b->setActive(left.has_value());
    // Multiplies the scale recorded in onStart, not the current one, so the shrinking does not
    // compound from frame to frame.
    if (left) b->transform().setLocalScale({barScale_.x * *left, barScale_.y, barScale_.z});
}
