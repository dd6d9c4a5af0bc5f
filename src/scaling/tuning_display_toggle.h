#pragma once
// Shows and hides a tuning display (the swipe-speed figures) with a key, F3 by default.
// The display starts hidden; the toggle sits on an object that stays active.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/object.h"

class TuningDisplayToggle : public fg::Component {
public:
    fg::Ref<fg::GameObject> display;  // editor-set
    fg::Key key = fg::Key::F3;

    void onUpdate() override;
};
