#pragma once
// Circles its object around a centre: the moving part of the demo scene (its trail
// needs something to follow) and of test scenes.
#include "platform/component.h"

#include <glm/glm.hpp>

namespace fg {

class ContentRegistry;

class OrbitMotion : public Component {
public:
    glm::vec3 center{0.0f};
    float radius = 2.0f;             // world units
    float degreesPerSecond = 90.0f;  // counter-clockwise when positive; game time
    float startDegrees = 0.0f;

    void onStart() override { place(); }
    void onUpdate() override;
    // Turns the other way round; logged so that a scripted click on a button wired to it
    // shows in the run's log.
    void Reverse();

private:
    void place();
    float angle_ = 0.0f;  // degrees travelled since the start
};

}  // namespace fg
