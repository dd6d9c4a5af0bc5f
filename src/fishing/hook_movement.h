#pragma once
// The hook's motion: it sinks along its own downward axis, the player turns it with A and
// D, obstacles in deep water stop it, and once told to retract it is pulled back to the
// boat nose first. Speeds are set on the body each frame; the physics steps move it.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"

#include <glm/vec2.hpp>

#include <limits>

namespace fg {
class ContentRegistry;
}

class HookMovement : public fg::Component {
public:
    // Obstacles stop the hook only at this depth or deeper (world y).
    static constexpr float kDeepWaterY = -15.0f;
    // How far ahead the descent looks for an obstacle, world units.
    static constexpr float kLookAhead = 1.0f;

    float moveSpeed = 5.0f;        // descent, units per second (the rod's speed at launch)
    float retractionSpeed = 5.0f;  // reel-in, units per second (the rod's at launch)
    float rotationSpeed = 200.0f;  // steering, degrees per second; the reel-in turns 3x as fast
    // Steering turns the path at most this far from straight down, either way, so a held
    // key swings the hook aside but never sends it back up or round in a loop (180: no limit).
    float maxSteerAngle = 180.0f;
    float maxYPosition = -9.0f;    // highest world y while descending
    // The sea's side walls: the descending hook's x stays between these (no limit by default).
    float minXPosition = std::numeric_limits<float>::lowest();
    float maxXPosition = std::numeric_limits<float>::max();
    fg::LayerMask obstacles;       // layers that stop the hook in deep water (editor-set)
    // The rod's line, world units below maxYPosition (the surface): the hook sinks no deeper
    // and, steered, slides along that depth. 0: no limit. Set from the rod at launch.
    float lineLength = 0.0f;
    // The lowest world y the descending hook may reach (lowest float without a line limit).
    float lowestY() const;

    // From now on the hook is reeled in toward `targetRetractionPoint`.
    void RetractHook(fg::Transform* targetRetractionPoint);
    // Back to descending and steering.
    void EnableControls() { isRetracting = false; }
    // One descent step, then one steering step.
    void HandlePlayerMovement();

    bool retracting() const { return isRetracting; }
    // The velocity given to the body in the last step.
    glm::vec2 velocity() const { return moveDirection; }

    // Takes the body on this object and switches its gravity off.
    void onStart() override;
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    void descend();
    void steer();
    void reelIn();
    void setVelocity(glm::vec2 velocity);

    glm::vec2 moveDirection{0.0f};
    fg::Ref<fg::Rigidbody2D> rigidBody;
    bool isRetracting = false;
    fg::Ref<fg::GameObject> retractionPoint;
};
