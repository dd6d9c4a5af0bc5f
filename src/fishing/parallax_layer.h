#pragma once
// A far layer of the sea: where it was placed while the main camera looks straight at
// that place, and carried along by `factor` of the camera's offset from it, so it slides
// by more slowly than the near water and reads as far away.
#include "platform/component.h"

#include <glm/glm.hpp>

namespace fg {
class ContentRegistry;
}

class ParallaxLayer : public fg::Component {
public:
    glm::vec2 factor{0.5f};  // 0: fixed in the world, 1: fixed on the screen

    void onStart() override;
    void onLateUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    glm::vec3 restPosition{0.0f};
};
