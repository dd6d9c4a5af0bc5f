#pragma once
// The little burst where a scale pops off: it grows by half and fades out over its
// lifetime (the scale destroys it after 1 s).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

class PopEffect : public fg::Component {
public:
    float lifetime = 1.0f;  // seconds of game time to fade out (editor-set)

    void onStart() override;
    void onUpdate() override;

private:
    fg::Ref<fg::SpriteRenderer> sprite;
    glm::vec3 startScale{1.0f};
    float age = 0.0f;
};
