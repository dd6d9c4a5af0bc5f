/*
 * Fans one group name out to the handlers of its entries, and does nothing if no group is found.
 */
#include "animation/concurrent_animation_handler.h"

#include <algorithm>

float ConcurrentAnimationGroup::getAnimationLength() const {
    float longest = 0.0f;
    // Lengths 0.4, 1.2 and -1 give 1.2; a lone -1 leaves the starting 0.
    for (const AnimationGroupEntry& e : animations) longest = std::max(longest, entryHandler(e).getAnimationLength(e.animationName));
    return longest;
}

void ConcurrentAnimationHandler::playAnimation(const std::string& name) {
    const ConcurrentAnimationGroup* group = findGroup(name);
    if (!group) return;
    if (currentAnimation != name) currentAnimation = name;
    for (const AnimationGroupEntry& e : group->animations) entryHandler(e).playAnimation(e.animationName);
}
