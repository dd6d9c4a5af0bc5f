#pragma once
// The UI's share of the frame: right after the device input it turns the pointer into
// button clicks and touch-control keys, and in the render phase it adds the canvases to
// the draw list.
#include "engine/render/draw_list.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"
#include "platform/world.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fg {

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    // Canvases and touch buttons join while active and enabled.
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(TouchButton& button);
    void remove(TouchButton& button);

    // Pointer presses and releases to clicks, pointer holds to touch-control keys. Runs
    // after the device (or script) has filled this frame's input; see withUiInput.
    void processInput(Input& input);

    // The topmost Button or TouchButton under a screen point; nullptr when nothing is
    // there or a picture without a button covers the point.
    Component* handlerAt(glm::vec2 screenPoint);

    // The button with the keyboard focus (Tab), if it can still be reached.
    Button* focused();

    enum class ClickResult { Clicked, Ignored, NoButton };
    // A press and release of the button on the object at `path` ("Canvas/Panel/Start",
    // inactive objects included): Ignored when the button is not usable, NoButton when
    // there is no such object or it has no Button.
    ClickResult clickAt(const std::string& path);

    // Adds every canvas in drawing order: world-space ones, then screen-space ones, each
    // by sorting order (then the order they were switched on).
    void appendDraws(DrawList& list, const Viewport& viewport, const Camera* camera);

    // What overlays leave clear: see fg::collectKeepClear (platform/overlay_layout.h).
    void collectKeepClear(std::vector<ScreenRect>& out, const GameObject* except, bool panels);

private:
    struct Hit {
        ScreenRect rect;
        Component* handler;
    };

    const std::vector<Canvas*>& drawOrder();
    // The touch controls show once a touch has been seen.
    bool touchShown() const;
    // This frame's pointer targets, back to front, and the topmost handler at a point.
    void collectHits();
    Component* hitAt(glm::vec2 screenPoint) const;
    void click(Button& button);
    // Clicks the topmost reachable button whose padButton was pressed this frame.
    bool pressPadShortcut(const Input& input);
    // Tab, Shift+Tab, Return and Space.
    void processKeys(const Input& input);
    // Usable buttons the pointer can reach (nothing drawn over their centre), back to front.
    const std::vector<Button*>& reachableButtons();
    bool reachable(Button& button);
    void addFocusRing(DrawList& list, const ScreenRect& rect, float pixelScale);

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> order_;
    std::vector<TouchButton*> touchButtons_;
    std::vector<Hit> hits_;
    Ref<Button> pressed_;
    Ref<Button> focused_;
    std::vector<Button*> reachable_;
    std::vector<std::pair<Button*, ScreenRect>> buttons_;
    std::uint64_t nextSequence_ = 1;
};

// The world's input pump: the device's (or a script's), then the UI's pointer handling.
std::function<void(Input&)> withUiInput(World& world, std::function<void(Input&)> devicePump);

// The object at a "/"-separated path of names from a root, active or not (the first
// match in creation order); a name without "/" finds any object of that name.
GameObject* findObjectByPath(const World& world, const std::string& path);

}  // namespace fg
