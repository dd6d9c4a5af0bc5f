#pragma once
// Scripted headless runs check every frame that no first-time hint, ad card, resting tip,
// dive summary or touch control (once a touch has shown them) covers a control, a label
// showing text or the play, from the laid-out rectangles: every active button and shown
// touch button and every label (found object by object, each by its own rectangle, not
// through the overlays' own layout), and the play's rectangles. The dump's "overlayAudit"
// lists what showed ({"seen": hint keys, placement names, "Tip", "Dive Summary" and touch
// controls' paths, in the order they first showed}), every overlap found ({"overlaps":
// [{"frame", "overlay", "over"}]}, "over" the object's path or "play"), and each touch
// control's smallest size on screen ({"touchSizes": {path: [w, h]}}, screen pixels).
#include "platform/content.h"
#include "platform/render.h"
#include "platform/world.h"

#include <string>
#include <vector>

namespace fg {
class GameObject;
}

namespace fg::app {

class OverlayAudit : public EngineSystem {
public:
    explicit OverlayAudit(World& world) : world_(world) {}

    void render() override;
    Json report() const;

private:
    void check(const std::string& overlay, const ScreenRect& box, const GameObject* own, bool againstHint);
    void noteSeen(const std::string& overlay);

    World& world_;
    std::vector<std::string> seen_;
    Json overlaps_ = Json::array();
    Json touchSizes_ = Json::object();
    std::vector<ScreenRect> hint_;  // this frame's hint box, which the ad card keeps clear too
};

}  // namespace fg::app
