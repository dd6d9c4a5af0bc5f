#pragma once
// A persistent placeholder for a timed reward box; it has no effect.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

#include <cstdint>

class ShowBoxTimer : public fg::Component {
public:
    static fg::Ref<ShowBoxTimer> instance;

    fg::Ref<fg::GameObject> box;   // editor-set; nothing reads it
    std::int32_t interval = 5;     // editor range 5..180; nothing reads it
    bool areaRestrict = true;      // nothing reads it

    void ShowBox() {}

    void onCreate() override { instance = this; }
    void onStart() override;
};
