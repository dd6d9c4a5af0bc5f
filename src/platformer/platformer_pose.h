#pragma once
// Picks the platformer character's clip from how it moves: "walk" on the ground with
// some speed, "jump" while rising, "fall" while coming down, else "idle"; and mirrors
// the picture to face the way it last moved.
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

#include <string>

class TwoD_PlatformerMovement;

class PlatformerPose : public fg::Component {
public:
    static constexpr float kWalkingSpeed = 0.5f;  // units per second that count as walking

    // The clip chosen in the last frame ("idle", "walk", "jump" or "fall").
    const std::string& pose() const { return pose_; }

    void onStart() override;
    void onUpdate() override;

private:
    fg::Ref<TwoD_PlatformerMovement> movement;
    fg::Ref<fg::Animator> animator;
    fg::Ref<fg::SpriteRenderer> sprite;
    std::string pose_ = "idle";
};

namespace fg {
class ContentRegistry;
}
void registerPlatformerPose(fg::ContentRegistry& registry);
