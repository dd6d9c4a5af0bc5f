#pragma once
// A far layer of the sea: it follows the main camera by `factor` of its movement, so it
// slides by more slowly than the near water and reads as far away.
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
