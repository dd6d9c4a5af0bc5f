#pragma once
// Plays named groups whose entries start together, each on its own handler; a group
// lasts as long as its longest entry.
#include "animation/animation_group_handler.h"

struct ConcurrentAnimationGroup : IAnimationGroup {
    std::string AnimationGroupName;
    std::vector<AnimationGroupEntry> animations;

    // The longest entry; entries of length 0 or less do not count; an empty group lasts 0.
    float getAnimationLength() const override;
};

class ConcurrentAnimationHandler : public AnimationGroupHandler<ConcurrentAnimationGroup> {
public:
    // Starts every entry of the group at once (again at every call).
    void playAnimation(const std::string& name) override;
    void storeConcurrentAnimationGroupLengths() { storeGroupLengths(); }

protected:
    const char* warningTail() const override { return " Concurrent Animation Handler!"; }

private:
    friend void registerAnimationTypes(fg::ContentRegistry& registry);
};
