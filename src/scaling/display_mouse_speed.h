#pragma once
// A tuning display: the highest and current swipe speed, and how many frames passed
// 800, 1200, 1400, 1600 and 2000 pixels per second (strictly).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <cstdint>

class MouseSpeed;

class DisplayMouseSpeed : public fg::Component {
public:
    fg::Ref<fg::Text> speedText;  // editor-set
    fg::Ref<MouseSpeed> mouseSpeedScript;
    float highestSpeed = 0.0f;
    std::int32_t over800Count = 0, over1200Count = 0, over1400Count = 0, over1600Count = 0, over2000Count = 0;

    void onStart() override;
    void onUpdate() override;
};
