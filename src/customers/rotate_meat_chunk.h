#pragma once
// Rocks a meat chunk back and forth about the screen axis while it exists: the tilt is
// sin(phase) x wobbleAmount degrees, replacing any rotation the object had.
#include "platform/component.h"

namespace fg {
class ContentRegistry;
}

class RotateMeatChunk : public fg::Component {
public:
    float wobbleSpeed = 2.0f;    // phase speed, radians per second (editor-set)
    float wobbleAmount = 15.0f;  // largest tilt, degrees (editor-set)

    void onUpdate() override;

private:
    float wobbleTime = 0.0f;  // phase, radians
};
