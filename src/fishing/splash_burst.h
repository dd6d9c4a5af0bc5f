#pragma once
// A splash where the hook breaks the surface: its picture grows from startScale to
// endScale and fades out over `lifetime`, with its sound at the start, then it is gone.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

#include <glm/vec3.hpp>

#include <memory>

class SplashBurst : public fg::Component {
public:
    float lifetime = 0.5f;  // seconds
    float startScale = 0.6f;
    float endScale = 1.3f;
    std::shared_ptr<fg::AudioClip> sound;  // at the splash (optional)

    void onStart() override;
    void onUpdate() override;

private:
    float age = 0.0f;
    glm::vec3 baseScale{1.0f};
    fg::Ref<fg::SpriteRenderer> sprite;
};
