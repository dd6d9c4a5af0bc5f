#pragma once
// A caught fish riding up on the hook: it hangs from the hook's bend nose up, wriggles,
// and shakes for a moment when it is taken. Added by the hook that carries it; gone with
// the hook when that is reeled in.
#include "platform/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class HookedFish : public fg::Component {
public:
    static constexpr float kShakeSeconds = 0.15f;
    static constexpr float kShakeDistance = 0.06f;  // world units: about 2.5 px at 720p
    static constexpr float kWriggleDegrees = 12.0f;
    static constexpr float kWrigglesPerSecond = 2.0f;

    // Where it hangs, relative to the hook.
    void hangAt(glm::vec3 localPosition, glm::quat localRotation);
    bool shaking() const { return age < kShakeSeconds; }

    void onUpdate() override;

private:
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float age = 0.0f;
    bool shakeRight = true;
};
