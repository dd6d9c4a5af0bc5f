#pragma once
// A button target that goes back to the first scene of the build (index 0).
#include "platform/component.h"

class ReturnHome : public fg::Component {
public:
    // Loads build index 0 in place of the current scene (at the end of the frame).
    void LoadScence();
};
