/*
 * Turns a group into timed coroutines: playAnimation starts one per entry straight away, and each
 * waits out the summed lengths of the entries before it, then plays on that entry's own handler.
 */
#include "animation/sequential_animation_handler.h"

float SequentialAnimationGroup::getAnimationLength() const {
    float total = 0.0f;
    for (const AnimationGroupEntry& e : animations) {
        const float length = entryHandler(e).getAnimationLength(e.animationName);
        if (length > 0.0f) total += length;
    }
    return total;
}

void SequentialAnimationHandler::playAnimation(const std::string& name) {
    const SequentialAnimationGroup* group = findGroup(name);
    if (!group) return;
    if (currentAnimation != name) currentAnimation = name;
    // With lengths 1.0, 0 and 0.5 the entries start at 0, 1.0 and 1.0 seconds: a length of zero or
    // less adds no delay, so the next entry starts alongside it.
    float delay = 0.0f;
    for (const AnimationGroupEntry& e : group->animations) {
        startRoutine(playDelayedAnimation(delay, e));
        const float length = entryHandler(e).getAnimationLength(e.animationName);
        if (length > 0.0f) delay += length;
    }
}

void SequentialAnimationHandler::stopAllAnimations() {
    stopAllRoutines();
    AnimationGroupHandler::stopAllAnimations();
}

// The entry is taken by value so that the coroutine frame keeps its own copy while it waits.
fg::Routine SequentialAnimationHandler::playDelayedAnimation(float startTimeDelay, AnimationGroupEntry animation) {
    co_await fg::WaitRealSeconds{startTimeDelay};
    entryHandler(animation).playAnimation(animation.animationName);
}
