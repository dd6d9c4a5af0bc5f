#pragma once
// Gives a scale a slightly different tint: each of red, green and blue moves by up to
// colorVariationRange, once, when the scale starts.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

class RandomScaleColor : public fg::Component {
public:
    fg::Ref<fg::SpriteRenderer> spriteRenderer;
    float colorVariationRange = 0.1f;  // largest change of a channel (editor-set)

    void onStart() override;
};
