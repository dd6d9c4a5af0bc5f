#pragma once
// Plays single clips on the Animator of its own object and knows each clip's length from
// the animator's controller.
#include "animation/animation_handler.h"
#include "animation/string_map.h"
#include "platform/animator.h"

#include <optional>
#include <string>

class EntityAnimationHandler : public AnimationHandler {
public:
    void playAnimation(const std::string& animation) override;
    float getAnimationLength(const std::string& animation) override;
    void stopAllAnimations() override;

    // Takes the own object's animator and reads its clip lengths.
    virtual void onCreateHandler();
    void onCreate() override { onCreateHandler(); }

    fg::Animator* animator() const { return entityAnimator.get(); }

protected:
    // Freezes the pose where it is (speed 0).
    void pauseAnimator();
    // Plays the current animation again from its start.
    void resetCurrentAnimation();

private:
    void storeAnimationAllLengths();
    bool hasController() const;
    std::string controllerText() const;

    fg::Ref<fg::Animator> entityAnimator;
    std::optional<StringMap<float>> allAnimationClipsToLength;  // clip name -> seconds
};
