/*
 * Works out where UI elements sit on the screen. A placement maps a local point to the screen as
 * offset + scale * point, with localMin and localMax bounding the element around its pivot.
 * placeCanvas makes the first placement and placeChild derives each further one from its parent's,
 * so a tree must be placed from the canvas down.
 */
#include "engine/ui/ui_layout.h"

#include <typeinfo>

#include "engine/render/camera_view.h"

namespace fg {

namespace {

// The first of each part is kept.
template <class T>
void take(T*& part, T* found) {
    if (!part) part = found;
}

// True when `k` is exactly a T, told by the type's identity alone. Each dynamic_cast that
// misses compares type names as strings, and a UI walk makes thousands a frame; these types
// derive from none of each other, so an exact match is what the casts would find first.
// (A false answer only means asking the casts.)
template <class T>
bool exactly(const Component& k) {
    return &typeid(k) == &typeid(T);
}

}  // namespace

// The exact tests settle the plain types cheaply; the casts then catch derived classes and the
// remaining kinds. A component goes to the first branch that matches, and is dropped if that part
// is already taken.
UiParts UiParts::of(const GameObject& object) {
    UiParts p;
    for (const auto& c : object.components()) {
        Component* k = c.get();
        if (exactly<UIRect>(*k)) take(p.rect, static_cast<UIRect*>(k));
        else if (exactly<Image>(*k)) take(p.image, static_cast<Image*>(k));
        else if (exactly<Text>(*k)) take(p.text, static_cast<Text*>(k));
        else if (exactly<Button>(*k)) take(p.button, static_cast<Button*>(k));
        else if (auto* x = dynamic_cast<UIRect*>(k)) take(p.rect, x);
        else if (auto* x = dynamic_cast<Image*>(k)) take(p.image, x);
        else if (auto* x = dynamic_cast<Text*>(k)) take(p.text, x);
        else if (auto* x = dynamic_cast<Button*>(k)) take(p.button, x);
        else if (auto* x = dynamic_cast<Slider*>(k)) take(p.slider, x);
        else if (auto* x = dynamic_cast<Canvas*>(k)) take(p.canvas, x);
        else if (auto* x = dynamic_cast<TouchButton*>(k)) take(p.touch, x);
    }
    return p;
}

std::optional<UiPlacement> placeCanvas(const Canvas& canvas, const UIRect* rect, const Viewport& viewport,
                                       const Camera* camera) {
    UiPlacement p;
    if (!canvas.worldSpace()) {
        // The reference canvas stretched over the viewport; origin at its bottom-left.
        const float k = viewport.area.size().y / kUiReferenceResolution.y;
        // Screen y grows downwards and canvas y upwards, hence max.y here and the negative scale
        // below. With k = 0.5, canvas point (100, 200) lands 50 pixels right of the corner and 100
        // above it.
        p.offset = {viewport.area.min.x, viewport.area.max.y};
        p.scale = {k, -k};
        p.localMin = glm::vec2(0.0f);
        p.localMax = kUiReferenceResolution;
        return p;
    }
    // A world-space canvas has no screen position without a camera, so the caller gets no
    // placement.
    if (!camera) return std::nullopt;
    const glm::vec2 size = rect ? rect->sizeDelta() : kUiReferenceResolution;
    const glm::vec2 pivot = rect ? rect->pivot() : glm::vec2(0.5f);
    const Transform& t = canvas.transform();
    const glm::vec3 position = t.position();
    const glm::vec3 scale = t.lossyScale();
    const CameraView view = CameraView::of(*camera, viewport);
    p.offset = view.toScreen({position.x, position.y});
    p.scale = glm::vec2(scale.x, -scale.y) * view.pixelsPerUnit;
    // Puts the pivot at the local origin: width 200 with pivot 0.25 spans -50 to 150.
    p.localMin = -size * pivot;
    p.localMax = size * (glm::vec2(1.0f) - pivot);
    return p;
}

// Without a rect the defaults fill the parent's rectangle, so a plain object between UI elements
// passes its area on to its children.
UiPlacement placeChild(const UiPlacement& parent, const UIRect* rect, const Transform& child) {
    const glm::vec2 anchorMin = rect ? rect->anchorMin() : glm::vec2(0.0f);
    const glm::vec2 anchorMax = rect ? rect->anchorMax() : glm::vec2(1.0f);
    const glm::vec2 pivot = rect ? rect->pivot() : glm::vec2(0.5f);
    const glm::vec2 sizeDelta = rect ? rect->sizeDelta() : glm::vec2(0.0f);
    const glm::vec2 anchored = rect ? rect->anchoredPosition() : glm::vec2(0.0f);

    const glm::vec2 span = parent.localMax - parent.localMin;
    const glm::vec2 lo = parent.localMin + anchorMin * span;
    const glm::vec2 hi = parent.localMin + anchorMax * span;
    // With equal anchors the size is sizeDelta itself; with anchors apart it is added to the
    // stretch. Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380.
    const glm::vec2 size = hi - lo + sizeDelta;
    const glm::vec3 local = child.localPosition();
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchored + glm::vec2(local.x, local.y);
    const glm::vec3 s = child.localScale();

    UiPlacement p;
    // Uses the parent's scale only, so the child's own scale grows it around its pivot without
    // moving it.
    p.offset = parent.offset + parent.scale * pivotAt;
    p.scale = parent.scale * glm::vec2(s.x, s.y);
    p.localMin = -size * pivot;
    p.localMax = size * (glm::vec2(1.0f) - pivot);
    return p;
}

// Walks to the top and keeps the last canvas found, which is the outermost. One inactive or
// disabled canvas on the way gives nullptr, as does having no canvas.
const Canvas* rootCanvasOf(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return nullptr;
            root = c;
        }
    }
    return root;
}

// Starts above the canvas's own object. Unlike rootCanvasOf it does not ask whether the canvases
// above are enabled.
bool isRootCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

}  // namespace fg
