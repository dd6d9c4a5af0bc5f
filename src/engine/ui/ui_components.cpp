// Canvases, rectangles, buttons, sliders and touch buttons.
#include "engine/render/render_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace fg {

// ---- Canvas -------------------------------------------------------------------------

Canvas::~Canvas() {
    // UiSystem keeps plain pointers, so the canvas must leave its list before it is destroyed.
    // After an earlier deactivation system_ is null and nothing happens.
    if (system_) system_->remove(*this);
}

void Canvas::onActivate() {
    if (!system_)
        if (UiSystem* ui = world().system<UiSystem>()) ui->add(*this);
}

void Canvas::onDeactivate() {
    if (system_) system_->remove(*this);
}

// ---- UIRect -------------------------------------------------------------------------

std::optional<ScreenRect> UIRect::screenRect() const {
    const Canvas* root = rootCanvasOf(gameObject());
    if (!root) return std::nullopt;
    // The chain from the canvas down to this object, placed top-down.
    std::vector<const Transform*> chain;
    // The root itself is left out, as placeCanvas handles it. rootCanvasOf found it on this same
    // path of parents, so the loop meets it before running out of parents.
    for (const Transform* t = &transform(); t != &root->transform(); t = t->parent()) chain.push_back(t);
    const UiParts rootParts = UiParts::of(root->gameObject());
    std::optional<UiPlacement> place = placeCanvas(*root, rootParts.rect, viewportOf(world()), Camera::main(world()));
    if (!place) return std::nullopt;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        place = placeChild(*place, (*it)->gameObject().getComponent<UIRect>(), **it);
    return place->screenRect();
}

// ---- Button -------------------------------------------------------------------------

bool Button::usable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Starts at the button's own object and goes up to the top, so a disabled nested canvas blocks
    // the button as well as a disabled root.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().getComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

Button::ListenerId Button::addListener(std::function<void()> listener) {
    // Ids count upward and are not reused after a removal, so an old id does not match a newer
    // listener.
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::invokeClick() {
    // Runs before the copy is made, so a listener added by onClick already receives this click.
    onClick.invoke();
    // A listener may add or remove listeners; the click goes to those present at its start.
    const std::vector<Listener> snapshot = listeners_;
    // A listener removed during the loop is still called. The copy also keeps a function alive
    // while it removes itself.
    for (const Listener& l : snapshot)
        if (l.call) l.call();
}

// ---- Slider -------------------------------------------------------------------------

void Slider::setMinValue(float v) {
    minValue_ = v;
    // Clamps the present value to the new range: 8 becomes 5 when the maximum drops to 5, and
    // stays 5 if the maximum rises again.
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

void Slider::setValue(float v) {
    // std::clamp needs the lower bound first, so the limits are put in order; a minimum of 10 and
    // a maximum of 0 still allow 0 to 10.
    value_ = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work, as the signs cancel: minimum 10,
    // maximum 0 and value 7 give -3 / -10 = 0.3.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

// ---- TouchButton --------------------------------------------------------------------

TouchButton::~TouchButton() {
    if (system_) system_->remove(*this);
}

void TouchButton::setKey(std::string name) {
    keyName_ = std::move(name);
    key_ = keyFromName(keyName_);
    // An inactive button stays quiet here, because onActivate looks the name up again and reports
    // it then.
    if (!key_ && isActiveAndEnabled()) logUnknownKey();
}

void TouchButton::logUnknownKey() const {
    world().log().error("TouchButton on '" + gameObject().name() + "': unknown key '" + keyName_ +
                        "' (use a key name such as A, D or E)");
}

void TouchButton::onActivate() {
    key_ = keyFromName(keyName_);
    if (!key_) logUnknownKey();
    if (!system_)
        if (UiSystem* ui = world().system<UiSystem>()) ui->add(*this);
}

void TouchButton::onDeactivate() {
    if (system_) system_->remove(*this);
}

}  // namespace fg
