#pragma once
// Keeps a world-space label (a customer's hunger) whole on screen: it slides sideways
// from its place above the customer just far enough to stay inside the main camera's
// view, as when the customer waits at the edge of the picture or is still rowing in. It
// also stays below the counters along the top of the screen: when the camera goes down
// with the hook, the label stops under them instead of sliding up behind them.
#include "platform/component.h"

#include <glm/vec3.hpp>

class KeepOnScreen : public fg::Component {
public:
    float margin = 0.15f;  // world units kept clear of the screen's edge (editor-set)
    float topClear = 100.0f;  // reference pixels at the top of the screen it stays below (editor-set)

    void onStart() override;
    void onLateUpdate() override;

private:
    glm::vec3 rest{0.0f};  // the local position it was placed at
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};
