#pragma once
// The diving hook's gauge: its depth below the surface and the seconds left of the dive,
// in the current language, on the first text label below it. Lives on a child of the hook
// (a screen canvas at the top of the view, made and gone with the hook).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <cmath>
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
    // a negative `secondsLeft` (reeling in) gives the depth alone. With the rod's reach in
    // metres (above 0), the depth reads against it: "Depth 12 of 40 m".
    std::string reading(float hookY, float secondsLeft, int reachMetres = 0) const;

    void onStart() override;
    // Rewrites the label only when the whole metres or seconds shown change.
    void onLateUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    int wholeMetres(float hookY) const;
    static int wholeSeconds(float secondsLeft) { return static_cast<int>(std::ceil(secondsLeft)); }

    fg::Ref<fg::Text> label;
    fg::Ref<HookLauncher> launcher;
    // The whole metres and seconds shown: the text is rebuilt only when one changes.
    int shownMetres = -1;
    int shownSeconds = -2;
};
