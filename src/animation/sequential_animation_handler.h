#pragma once
// Plays named groups whose entries run one after another, each on its own handler: entry
// k starts after the summed positive lengths of the entries before it, counted in real
// time (time scaling does not stretch the sequence). A group lasts the sum of its
// entries' positive lengths.
#include "animation/animation_group_handler.h"

#include "platform/routine.h"

struct SequentialAnimationGroup : IAnimationGroup {
    std::string AnimationGroupName;
    std::vector<AnimationGroupEntry> animations;

    float getAnimationLength() const override;
};

class SequentialAnimationHandler : public AnimationGroupHandler<SequentialAnimationGroup> {
public:
    // Schedules every entry of the group after its delay (again at every call).
    void playAnimation(const std::string& name) override;
    // Cancels every scheduled entry (of every call), then stops the entries' handlers.
    void stopAllAnimations() override;
    void storeSequentialAnimationGroupLengths() { storeGroupLengths(); }

protected:
    const char* warningTail() const override { return " Sequential Animation Handler!"; }

private:
    friend void registerAnimationTypes(fg::ContentRegistry& registry);

    fg::Routine playDelayedAnimation(float startTimeDelay, AnimationGroupEntry animation);
};
