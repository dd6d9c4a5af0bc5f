#pragma once
// The diving hook's gauge: its depth below the surface and the seconds left of the dive,
// in the current language, on the first text label below it. Lives on a child of the hook
// (a screen canvas at the top of the view, made and gone with the hook).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string>

namespace fg {
class ContentRegistry;
}
class HookLauncher;

class DiveGauge : public fg::Component {
public:
    float surfaceY = -9.0f;        // world y of depth 0
    float unitsPerMetre = 1.0f;

    // "Depth 12 m\n8 s left" (or the Chinese) for a hook at `hookY` with `secondsLeft`;
    // a negative `secondsLeft` (reeling in) gives the depth alone.
    std::string reading(float hookY, float secondsLeft) const;

    void onStart() override;
    void onLateUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    fg::Ref<fg::Text> label;
    fg::Ref<HookLauncher> launcher;
};
