/*
 * Turns the body's velocity and the movement component's ground check into a clip name and a
 * facing, polled on each update.
 */
#include "platformer/platformer_pose.h"

#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platformer/two_d_platformer_movement.h"

#include <cmath>

void PlatformerPose::onStart() {
    movement = getComponent<TwoD_PlatformerMovement>();
    animator = gameObject().getComponentInChildren<fg::Animator>();
    sprite = gameObject().getComponentInChildren<fg::SpriteRenderer>();
}

void PlatformerPose::onUpdate() {
    const TwoD_PlatformerMovement* m = movement.get();
    const fg::Rigidbody2D* body = m ? m->body() : nullptr;
    // Without a movement component or a body, the last clip and facing stay.
    if (!body) return;
    const glm::vec2 v = body->velocity();
    const char* next = "idle";
    if (!m->isGrounded()) next = v.y > 0.0f ? "jump" : "fall";
    else if (std::abs(v.x) > kWalkingSpeed) next = "walk";
    if (pose_ != next) pose_ = next;
    if (fg::Animator* a = animator.get()) a->play(pose_);
    // Slower than walking leaves the flip alone, so a character coming to rest keeps its facing;
    // this applies in the air too.
    if (fg::SpriteRenderer* s = sprite.get(); s && std::abs(v.x) > kWalkingSpeed) s->setFlipX(v.x < 0.0f);
}

void registerPlatformerPose(fg::ContentRegistry& registry) { registry.component<PlatformerPose>("PlatformerPose"); }
