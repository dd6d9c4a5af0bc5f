#pragma once
// A fish's wandering: a new random heading every few seconds, fleeing the hook once it
// has come near, bouncing off obstacles ahead, and turning and flipping its sprite to
// face where it swims. Fish move by their transform, not by physics.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

#include <glm/vec2.hpp>

namespace fg {
class ContentRegistry;
}

class FishMovement : public fg::Component {
public:
    float moveSpeed = 5.0f;                  // units per second
    float rotationSpeed = 200.0f;            // degrees per second toward the heading
    float directionIntervalTime = 3.0f;      // seconds between random headings
    float hookAvoidanceDistance = 3.0f;      // radius in which the hook is noticed and fled
    fg::LayerMask hookLayer;                 // the hook's layers (editor-set)
    float obstacleAvoidanceDistance = 2.0f;  // length of the look-ahead ray
    fg::LayerMask obstacleLayer;             // layers the fish turns away from (editor-set)
    // Where this kind swims, in world units: its centre stays inside, and at an edge its
    // wander heading turns back in. No area (the default) when min is not below max.
    glm::vec2 swimAreaMin{0.0f};
    glm::vec2 swimAreaMax{0.0f};

    // A heading drawn uniformly from 0 to 360 degrees.
    void SetNewRandomDirection();

    glm::vec2 wanderDirection() const { return moveDirection; }
    void setWanderDirection(glm::vec2 direction) { moveDirection = direction; }
    // The hook once noticed, kept until it is destroyed.
    fg::GameObject* noticedHook() const { return hookObject.get(); }

    void onStart() override;
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    glm::vec2 fleeFromHook(glm::vec2 position);
    glm::vec2 bounceOffObstacle(fg::Physics2D& physics, glm::vec2 position) const;
    glm::vec2 keepInSwimArea(glm::vec2 position);

    fg::Ref<fg::GameObject> hookObject;
    glm::vec2 moveDirection{0.0f};
    float directionIntervalTimer = 0.0f;
    fg::Ref<fg::SpriteRenderer> SpriteRenderer;
};
