#pragma once
// Where UI rectangles land on screen, and the walk over a canvas's tree that drawing
// and pointer hits share.
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"

#include <glm/glm.hpp>

#include <optional>

namespace fg {

// A rectangle in its own frame (pivot at the origin, y up) and that frame's mapping to
// the screen: screen = offset + scale * local. UI has no rotation, so this is all.
struct UiPlacement {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f, -1.0f};
    glm::vec2 localMin{0.0f};
    glm::vec2 localMax{0.0f};

    ScreenRect screenRect() const {
        const glm::vec2 a = offset + scale * localMin;
        const glm::vec2 b = offset + scale * localMax;
        return {glm::min(a, b), glm::max(a, b)};
    }
    // Screen pixels per reference pixel, vertically (text size).
    float pixelScale() const { return glm::abs(scale.y); }
};

// The UI components of one object, found in one pass over its components.
struct UiParts {
    Canvas* canvas = nullptr;
    UIRect* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
    TouchButton* touch = nullptr;

    static UiParts of(const GameObject& object);
};

struct UiNode {
    GameObject* object;
    const UiParts& parts;
    const UiPlacement& placement;
    glm::vec4 tint;      // from buttons on or above it: dimmed when unusable, darker when pressed
    Component* handler;  // the nearest enabled Button or TouchButton on it or above it
};

// The canvas's own rectangle; nullopt for a world-space canvas when there is no camera.
std::optional<UiPlacement> placeCanvas(const Canvas& canvas, const UIRect* rect, const Viewport& viewport,
                                       const Camera* camera);
// A child's rectangle inside its parent's (rect may be null: the child fills the parent).
UiPlacement placeChild(const UiPlacement& parent, const UIRect* rect, const Transform& child);
// The outermost canvas above or on the object, if every canvas on the way is switched on.
const Canvas* rootCanvasOf(const GameObject& object);
// The nested canvases below a canvas do not start walks of their own.
bool isRootCanvas(const Canvas& canvas);

namespace detail {
template <class Visit>
void walkUi(GameObject& o, const UiParts& parts, const UiPlacement& place, glm::vec4 tint, Component* handler,
            bool touchShown, Visit& visit) {
    if (parts.touch && parts.touch->enabled() && !touchShown) return;
    if (parts.button && parts.button->enabled()) {
        handler = parts.button;
        if (!parts.button->interactable()) tint *= Button::kDisabledTint;
        else if (parts.button->pressed()) tint *= Button::kPressedTint;
    }
    if (parts.touch && parts.touch->enabled()) {
        handler = parts.touch;
        if (parts.touch->held()) tint *= Button::kPressedTint;
    }
    visit(UiNode{&o, parts, place, tint, handler});
    for (Transform* t : o.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf()) continue;
        const UiParts childParts = UiParts::of(child);
        if (childParts.canvas && !childParts.canvas->enabled()) continue;
        walkUi(child, childParts, placeChild(place, childParts.rect, *t), tint, handler, touchShown, visit);
    }
}
}  // namespace detail

// Visits the canvas's object and every active object below it, parents before children
// and siblings in order (back to front). Until `touchShown` (no touch seen yet) a touch
// button and everything below it are left out: not drawn, not pressed.
template <class Visit>
void walkCanvas(Canvas& canvas, const Viewport& viewport, const Camera* camera, bool touchShown, Visit&& visit) {
    GameObject& root = canvas.gameObject();
    const UiParts parts = UiParts::of(root);
    const std::optional<UiPlacement> place = placeCanvas(canvas, parts.rect, viewport, camera);
    if (!place) return;
    detail::walkUi(root, parts, *place, glm::vec4(1.0f), nullptr, touchShown, visit);
}

}  // namespace fg
