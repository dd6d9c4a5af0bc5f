#pragma once
// A fish's wandering: a new random heading every few seconds, fleeing the hook once it
// has come near, bouncing off obstacles ahead, and facing where it swims. A fish swims
// head first: it climbs or dives at most maxPitch from level, its picture is mirrored
// (never upside down) while it heads left, its body sways as it swims, and it darts off
// when the hook comes near or strikes it. Fish move by their transform, not by physics.
//
// The object's up axis points along the heading and the picture is a child drawn nose to
// the right, turned 90 degrees, so that its vertical flip is the mirror image.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <limits>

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
    // Steepest climb or dive, degrees from level (90: any heading, turning through it).
    float maxPitch = 30.0f;
    // The body's sway while swimming: degrees either side, and beats a second at moveSpeed
    // (beating faster as the fish goes faster). 0 degrees: a still picture.
    float swayDegrees = 6.0f;
    float tailBeatsPerSecond = 2.5f;
    // A dart: dartSeconds at dartSpeedFactor times moveSpeed, when the hook comes within
    // hookAvoidanceDistance and when a strike leaves the fish alive (1: no dart).
    float dartSpeedFactor = 2.0f;
    float dartSeconds = 0.25f;

    // A heading drawn uniformly from 0 to 360 degrees.
    void SetNewRandomDirection();

    glm::vec2 wanderDirection() const { return moveDirection; }
    void setWanderDirection(glm::vec2 direction) { moveDirection = direction; }
    // The hook once noticed, kept until it is destroyed.
    fg::GameObject* noticedHook() const { return hookObject.get(); }
    // A struck fish that lives jerks away from `from` in a dart.
    void jerkAway(glm::vec2 from);
    bool darting() const { return dartTimer > 0.0f; }
    bool facingLeft() const { return headingLeft; }

    // A fish lies level (head to the right) from the moment it is made: the spawner gives no
    // rotation, and a picture drawn before its first turn would stand on its tail.
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    glm::vec2 fleeFromHook(glm::vec2 position);
    glm::vec2 bounceOffObstacle(fg::Physics2D& physics, glm::vec2 position);
    // True when the look-ahead ray cannot meet an obstacle from `position`, known without
    // casting it: the fish looked along its wander heading a little way back and saw nothing.
    bool clearAhead(fg::Physics2D& physics, glm::vec2 position);
    glm::vec2 keepInSwimArea(glm::vec2 position);
    glm::vec2 limitPitch(glm::vec2 heading);
    // limitPitch of the heading and the pitch it asks of the picture; kept from the last
    // frame while the heading stays the same (most frames: a wander heading lasts seconds).
    void aimAlong(glm::vec2 heading);
    void face(glm::vec2 heading, float dt, float speedRatio);

    fg::Ref<fg::GameObject> hookObject;
    glm::vec2 moveDirection{0.0f};
    float directionIntervalTimer = 0.0f;
    bool headingLeft = false;
    bool wasFleeing = false;
    float pitch = 0.0f;       // degrees the picture climbs now, turning toward the heading's
    float swayPhase = 0.0f;   // radians
    float dartTimer = 0.0f;   // seconds of dart left
    glm::vec2 dartDirection{0.0f};  // a jerk's own way, zero for a dart along the heading
    struct Aim {
        glm::vec2 heading{std::numeric_limits<float>::quiet_NaN()};  // what it was made for
        bool left = false;                                            // and headingLeft then
        glm::vec2 limited{0.0f};
        float pitch = 0.0f;  // degrees the limited heading climbs
    } aim;
    // Where and along which wander heading the fish last looked ahead for obstacles, and
    // what it found, while the colliders of `layers` were as `changes` says.
    struct Clearance {
        glm::vec2 from{std::numeric_limits<float>::quiet_NaN()};
        glm::vec2 direction{0.0f};
        std::uint64_t changes = 0;
        fg::LayerMask layers;
        float ray = 0.0f;  // the look-ahead distance then
        bool clear = false;
    } clearance;
    fg::Ref<fg::SpriteRenderer> SpriteRenderer;
    fg::Physics2D* physicsSystem = nullptr;  // the world's, found at the first step
};
