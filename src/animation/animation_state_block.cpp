/*
 * Times one animation and keeps its handler playing: StartAnimation sets the countdown, Update
 * lowers it and repeats the play call, and StopAnimation clears it.
 */
#include "animation/animation_state_block.h"

#include <stdexcept>

namespace {
// Static, because name() returns a reference.
const std::string kNoName;
}

const std::string& AnimationStateBlock::name() const { return animation ? animation->name() : kNoName; }

const std::string& AnimationStateBlock::clipName() const {
    if (!animation) throw std::runtime_error("the block has no animation clip");
    return animation->name();
}

AnimationHandler& AnimationStateBlock::handler() const {
    AnimationHandler* h = animationHandler.get();
    if (!h) throw std::runtime_error("the block has no animation handler");
    return *h;
}

void AnimationStateBlock::StartAnimation() {
    if (playTillInterrupt) {
        timeTillComplete = kTillInterrupt;
        return;
    }
    const std::string& clip = clipName();
    timeTillComplete = handler().getAnimationLength(clip);
}

void AnimationStateBlock::Update(float deltaTime) {
    // Counted before playing, so the frame that uses up the time plays nothing: 0.05 s at 0.02 s a
    // frame plays twice, then ends at -0.01.
    if (!playTillInterrupt && timeTillComplete > 0.0f) timeTillComplete -= deltaTime;
    if (timeTillComplete <= 0.0f) return;
    if (AnimationHandler* h = animationHandler.get()) h->playAnimation(clipName());
}

void AnimationStateBlock::StopAnimation() {
    if (AnimationHandler* h = animationHandler.get()) h->stopAllAnimations();
    timeTillComplete = 0.0f;
}
