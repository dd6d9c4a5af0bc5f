#pragma once
// One step of an animation state: an animation (by its clip's name) on a handler, ending
// after the animation's length, when its interrupt condition is met, or (play till
// interrupt) only by the interrupt or by leaving the state.
#include "animation/animation_handler.h"
#include "animation/condition_name_value_pair.h"
#include "platform/animator.h"
#include "platform/object.h"

#include <limits>
#include <memory>
#include <string>

class AnimationStateMaster;

class AnimationStateBlock {
public:
    static constexpr float kTillInterrupt = std::numeric_limits<float>::max();

    std::shared_ptr<fg::AnimationClip> animation;  // only its name is used
    fg::Ref<AnimationHandler> animationHandler;     // empty: the master's default handler
    bool playTillInterrupt = false;
    ConditionNameValuePair interruptCondition;
    float timeTillComplete = 0.0f;  // run time: seconds left; 0 or less is complete

    // The clip's name, or "" without a clip.
    const std::string& name() const;

    // Sets the length: from the handler, or kTillInterrupt. Throws when the clip or the
    // handler is missing.
    void StartAnimation();
    // Counts down the frame's game time and keeps the handler playing.
    void Update(float deltaTime);
    bool IsComplete() const { return timeTillComplete <= 0.0f; }
    void StopAnimation();

private:
    const std::string& clipName() const;  // throws without a clip
    AnimationHandler& handler() const;    // throws without a handler
};
