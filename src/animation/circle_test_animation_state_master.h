#pragma once
// The test scene's state master, driven by the keyboard: "UpButtonPressed" while the up
// arrow is held, "UpButtonReleased" in the frame it is let go; K triggers "Fall" (every
// frame it is held), R removes the first override handler found on the object and its
// children (every frame it is held). The override handlers on the object and its active
// children are assigned under their keys when the master first starts.
#include "animation/animation_state_master.h"

class CircleTestAnimationStateMaster : public AnimationStateMaster {
public:
    static constexpr const char* kFallState = "Fall";

    void onStart() override;
    void onUpdate() override;

protected:
    void PopulateConditionDictionary() override;
};
