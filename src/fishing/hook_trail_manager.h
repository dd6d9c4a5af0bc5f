#pragma once
// The hook's trail and fishing line: a ribbon behind the descending hook that lasts the
// whole dive, and, once the reel-in starts, a line from the boat to the hook.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/render.h"

#include <cstdint>

namespace fg {
class ContentRegistry;
}

class HookTrailManager : public fg::Component {
public:
    // Trail off, line on, and the line runs from `newStartPoint` to hookPoint from now on.
    void enableRetractionLine(fg::Transform* newStartPoint);

    // Finds the trail and line renderers on the object or its children.
    void onStart() override;
    // Widths, the line switched on, the trail's life (bufferTime + the rod's dive time)
    // and, once a start point is set, the line's two ends.
    void onUpdate() override;

private:
    friend void registerFishingTypes(fg::ContentRegistry& registry);

    fg::Ref<fg::TrailRenderer> trailRenderer;
    fg::Ref<fg::LineRenderer> lineRenderer;
    float width = 0.3f;            // start and end width of both, world units
    std::int32_t bufferTime = 3;   // seconds of trail beyond the rod's dive time
    fg::Ref<fg::GameObject> hookPoint;   // where the line ends on the hook (editor-set)
    fg::Ref<fg::GameObject> startpoint;  // where the line starts; set when the reel-in begins
};
