#pragma once
// The bobbing marker of a deck zone: while the character stands in the zone it bobs
// 0.1 units up and down and turns green; on leaving it glides back to where it was made
// and takes its own colour again.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/tween.h"

#include <glm/glm.hpp>

namespace fg {
class ContentRegistry;
}

class SpriteEffect : public fg::Component {
public:
    static constexpr glm::vec4 kActiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kBobDepth = 0.1f;      // world units below the rest position
    static constexpr float kBobSeconds = 0.3f;    // one way of the yoyo
    static constexpr float kChangeSeconds = 0.5f; // colour changes and the glide back

    // Restarts the bob from wherever the marker is and tints it green.
    void StartFloatEffect();
    // Ends the bob where it is (no completion) and glides back to the rest position and
    // colour. The colour tweens are neither kept nor killed.
    void StopFloatEffect();

    // Remembers the sprite renderer, its colour and the marker's world position.
    void onCreate() override;

    const glm::vec3& restPosition() const { return originalPosition; }
    const glm::vec4& restColor() const { return originalColor; }
    bool bobbing() const { return floatTween.isActive(); }

private:
    fg::Ref<fg::SpriteRenderer> spriteRenderer;
    glm::vec4 originalColor{1.0f};
    glm::vec3 originalPosition{0.0f};
    fg::TweenHandle floatTween;
};
