#pragma once
// The calm loops that make the sea and the sky live: a drift that wraps round (clouds, a
// gull, a whale, rising bubbles), a sway about a pivot (weeds, light shafts, the boat's
// roll), a bob and a pulse of the height (a gull's wings). Everything is a function of
// game time and the object's place when it started, so it costs a few sines a frame and
// never draws on the game's random numbers. Positions are local (relative to the parent).
#include "platform/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fg {
class ContentRegistry;
}

class SceneryMotion : public fg::Component {
public:
    glm::vec2 drift{0.0f};    // units per second
    // Past wrapMax the drift starts again from wrapMin, per axis (none where min >= max).
    glm::vec2 wrapMin{0.0f};
    glm::vec2 wrapMax{0.0f};
    float swayDegrees = 0.0f;  // either side
    float swayPeriod = 4.0f;   // seconds
    // The point the sway turns about, relative to the object's start; (0, 0): its centre.
    glm::vec2 pivot{0.0f};
    glm::vec2 bob{0.0f};       // units either side
    float bobPeriod = 3.0f;
    float pulse = 0.0f;        // share of the height either side
    float pulsePeriod = 0.5f;
    float phase = 0.0f;        // share of a period, so that neighbours move out of step

    void onStart() override;
    void onUpdate() override;

    // The place, turn and height the motion gives at `seconds` after the start.
    glm::vec3 positionAt(float seconds) const;
    float swayAt(float seconds) const;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    static float wave(float seconds, float period, float phase);

    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
    float age = 0.0f;
};
