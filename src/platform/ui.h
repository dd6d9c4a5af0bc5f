#pragma once
// The user interface: canvases of anchored rectangles with images, text labels,
// buttons and sliders, drawn over the world.
//
// Layout works in reference pixels of a 1280x720 canvas (y up, origin at the canvas's
// bottom-left), scaled to the viewport. Every object under a canvas is a rectangle: its
// UIRect places it inside its parent's rectangle; an object without one fills its parent.
// The object's local position adds to the rectangle's anchored position, so moving a UI
// object's transform (a tween, "200 units down") moves it by reference pixels.
//
// Drawing and pointer hits follow the hierarchy: children over parents, later siblings
// over earlier ones, canvases by sorting order. Pointer presses go to the topmost image,
// label, button or touch control under the pointer, and from there to the nearest button
// on it or above it; an image without a button above it swallows the press.
//
// Keyboard: Tab moves the focus to the next button the pointer could reach (Shift+Tab
// back), drawn with a ring; Return or Space clicks the focused button, or without one the
// topmost reachable default button (Button::isDefault). A button covered by a picture
// drawn over it (a dialog over the menu) cannot be reached.
#include "platform/content.h"
#include "platform/delegate.h"
#include "platform/render.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class ContentRegistry;
class UiSystem;

// Adds the content types of this header and touch_controls.h to the registry.
void registerUiTypes(ContentRegistry& registry);

inline constexpr glm::vec2 kUiReferenceResolution{1280.0f, 720.0f};

// The root of a UI tree. Screen-space (the default): the canvas covers the viewport.
// World-space: the canvas is a rectangle at its object's position (its UIRect's size,
// or 1280x720), one canvas pixel = the object's scale in world units; world-space
// canvases draw after the world and before the screen-space ones. A canvas draws and
// takes presses while active and enabled; a canvas inside another canvas only switches
// its part of the tree on and off.
class Canvas : public Component {
public:
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool worldSpace() const { return worldSpace_; }
    void setWorldSpace(bool worldSpace) { worldSpace_ = worldSpace; }

    // They join and leave the UI system: a subclass that overrides them calls them.
    void onActivate() override;
    void onDeactivate() override;

private:
    friend class UiSystem;
    friend void registerUiTypes(ContentRegistry& registry);

    int sortingOrder_ = 0;
    bool worldSpace_ = false;
    UiSystem* system_ = nullptr;
    std::uint64_t sequence_ = 0;
};

// An anchored rectangle, like a layout box: the anchors are fractions of the parent's
// rectangle (0,0 its bottom-left, 1,1 its top-right); sizeDelta is the size beyond the
// anchors' span (the whole size when both anchors are equal); anchoredPosition moves the
// pivot away from the anchors' reference point. All in reference pixels.
class UIRect : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void setPivot(glm::vec2 v) { pivot_ = v; }
    void setAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    // Where the rectangle is on screen now, in screen pixels; nullopt when the object is
    // not under an active, enabled canvas.
    std::optional<ScreenRect> screenRect() const;

private:
    friend void registerUiTypes(ContentRegistry& registry);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

// A picture (or, without a sprite, a flat rectangle) filling the object's rectangle.
class Image : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    // Keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep) { preserveAspect_ = keep; }
    // Whether it takes pointer presses (and hides what lies under it from them).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    friend void registerUiTypes(ContentRegistry& registry);

    std::shared_ptr<Sprite> sprite_;
    glm::vec4 color_{1.0f};
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

// Where a label's text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Content gives alignments by name ("MiddleCenter"), or by number 0..8 in this order.
template <>
struct FieldCodec<TextAlignment> {
    static void read(const Json& v, TextAlignment& out, LoadContext& ctx);
    static Json write(TextAlignment a);
};

// A label. Text is UTF-8; "\n" breaks lines, and long lines wrap at spaces or between
// CJK characters to the rectangle's width. With richText on (the default) the tags
// <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> style parts of it.
class Text : public Component {
public:
    static constexpr int kDefaultFontSize = 24;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Reference pixels (the font's em height at 720p).
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void setRichText(bool rich) { richText_ = rich; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    friend void registerUiTypes(ContentRegistry& registry);

    std::string text_;
    int fontSize_ = kDefaultFontSize;
    glm::vec4 color_{1.0f};
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
    bool bold_ = false;
    bool wrap_ = true;
    bool raycastTarget_ = true;
};

// One stretch of a label's text in one style.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into styled runs. A tag's colour replaces the base colour's red,
// green and blue, and its alpha multiplies the base alpha (so fading a label fades its
// coloured words too). An opened tag lasts to its closing tag or the end of the text;
// a tag that is not understood, or a closing tag that closes nothing, is ordinary text.
// Adjacent runs of the same style are merged; empty runs are left out.
std::vector<TextRun> parseRichText(std::string_view text, glm::vec4 baseColor, bool baseBold = false);

// A clickable control. A press and a release of the pointer both on the button make a
// click, which invokes onClick (editor-wired and Delegate::bind handlers), then the C++
// listeners, in the order they were added. A button that is not interactable is drawn
// dimmed (its object's images and labels, and its children's) and ignores presses.
class Button : public Component {
public:
    using ListenerId = std::uint32_t;
    static constexpr glm::vec4 kDisabledTint{0.55f, 0.55f, 0.55f, 0.6f};
    static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Active, enabled, interactable, and no canvas above it is switched off.
    bool usable() const;
    // The pointer went down on this button and has not been released yet.
    bool pressed() const { return pressed_; }
    // The button Return or Space presses in its dialog when no button has the keyboard
    // focus (the menu's start button, a dialog's confirm or close button).
    bool isDefault() const { return default_; }
    void setDefault(bool isDefault) { default_ = isDefault; }
    // Whether Tab stops on it. Off for shortcuts the keyboard has its own key for (the
    // gear is F1, the pause button Esc), so the ring keeps to the screen's own buttons.
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool stop) { tabStop_ = stop; }
    // The game-controller button that presses this one while it can be reached ("West",
    // as padButtonFromName reads it); empty for none.
    const std::string& padButton() const { return padButton_; }
    void setPadButton(std::string name) { padButton_ = std::move(name); }

    EventList onClick;
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void removeAllListeners() { listeners_.clear(); }
    // Runs the click's handlers as a click does (whether or not the button is usable).
    void invokeClick();
    // Called when the pointer goes down on the button while it is shown but not
    // interactable, so a refused press can still answer (say why). Replaces the last one.
    void setRefusedListener(std::function<void()> listener) { refused_ = std::move(listener); }
    void invokeRefused() const {
        if (refused_) refused_();
    }

private:
    friend class UiSystem;
    friend void registerUiTypes(ContentRegistry& registry);

    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    std::function<void()> refused_;
    ListenerId nextListener_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
    bool default_ = false;
    bool tabStop_ = true;
    std::string padButton_;
};

// A bar showing value between minValue and maxValue: a background over the whole
// rectangle and a fill from the left edge to the value. The value is kept between the
// two limits (whichever order they are in).
class Slider : public Component {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setValue(float v);
    // 0 at minValue, 1 at maxValue (0 when they are equal).
    float normalizedValue() const;
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(glm::vec4 c) { backgroundColor_ = c; }
    glm::vec4 fillColor() const { return fillColor_; }
    void setFillColor(glm::vec4 c) { fillColor_ = c; }

    // Content may give the value before the limits; it is brought inside them here.
    void onCreate() override { setValue(value_); }

private:
    friend void registerUiTypes(ContentRegistry& registry);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    glm::vec4 backgroundColor_{0.106f, 0.149f, 0.200f, 0.85f};  // panel #1B2633 at 85%
    glm::vec4 fillColor_{0.949f, 0.714f, 0.196f, 1.0f};         // accent gold #F2B632
};

}  // namespace fg
