#pragma once
// Shows the placement "Show30s" after every `showTime` seconds of game time of play
// with this component active (time at time scale 0 does not count).
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class Add30AD : public fg::Component {
public:
    float addAD = 0.0f;      // game seconds since the last placement
    float showTime = 30.0f;  // editor label "多少秒显示": the interval in seconds
    bool open = false;       // editor label "护眼模式是否开启"; nothing reads it
    fg::Ref<fg::GameObject> eyeProtection;  // editor-set; nothing reads it

    void Show30s() {}

    // Adds the frame's game time; once the sum passes showTime (strictly), restarts it
    // from 0 (the overshoot is dropped) and shows the placement, without banner.
    void onUpdate() override;
};
