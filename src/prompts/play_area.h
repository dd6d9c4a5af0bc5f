#pragma once
// Where the play is on screen this frame, so that overlays stay off it: the cook, the
// customer being served, the hook with the water it sinks into, and the fish on the
// scaling board, each as a screen rectangle. The ad service gets them every frame (its
// cards keep clear of them), together with whatever other overlay (a hint) adds.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"

#include <vector>

namespace fg {
class GameObject;
}

class PlayerMovement;
class HookLauncher;
class ScalingSceneManager;

class PlayArea : public fg::Component {
public:
    // The play's rectangles this frame, screen pixels.
    const std::vector<fg::ScreenRect>& rects() const { return rects_; }
    // Another overlay on screen this frame: the ad cards keep clear of it too.
    void alsoKeepClear(const fg::ScreenRect& rect);

    void onStart() override;
    void onUpdate() override;

    // The screen box of the sprites on `object` and below it; none when nothing is drawn.
    static bool spriteBox(const fg::GameObject& object, const fg::Camera& camera, fg::ScreenRect& box);

private:
    void handOver();

    fg::Ref<PlayerMovement> cook_;
    fg::Ref<HookLauncher> launcher_;
    fg::Ref<ScalingSceneManager> scaling_;
    std::vector<fg::ScreenRect> rects_;
    std::vector<fg::ScreenRect> handed_;  // rects_ and the other overlays
};
