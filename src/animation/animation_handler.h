#pragma once
// The player of named animations that the animation state machine drives. A state block
// asks its handler for an animation's length once when the block starts, asks it to play
// the animation every frame while the block runs (so a repeated call must continue what
// is playing), and tells it to stop when the block ends or its state is left.
#include "platform/component.h"
#include "platform/object.h"

#include <string>
#include <string_view>

class AnimationHandler : public fg::Component {
public:
    // Starts or keeps playing the named clip or group.
    virtual void playAnimation(const std::string& animationName) = 0;
    // Seconds; -1 when the handler has no such name (or nothing at all). May throw for a
    // name it cannot look up at all (the state machine catches it).
    virtual float getAnimationLength(const std::string& animationName) = 0;
    // Stops what this handler plays.
    virtual void stopAllAnimations() = 0;

    const std::string& getCurrentAnimation() const { return currentAnimation; }

protected:
    std::string currentAnimation;  // the clip or group last played
};

// One animation of a group, on the handler that plays it (which may itself be a group
// handler, so groups nest).
struct AnimationGroupEntry {
    std::string animationName;
    fg::Ref<AnimationHandler> animationHandler;
};

class IAnimationGroup {
public:
    virtual ~IAnimationGroup() = default;
    virtual float getAnimationLength() const = 0;
};

// The warning of a name a handler does not know, the same text for every kind of handler:
// [EntityAnimationHandler] Animation "NAME" does not exist in WHERE
std::string unknownAnimationWarning(std::string_view name, std::string_view where);

// The handler of an entry, or a clear error when the entry has none (the state machine
// logs it as a missing animation).
AnimationHandler& entryHandler(const AnimationGroupEntry& entry);
