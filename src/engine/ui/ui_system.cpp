/*
 * Turns the canvases' object trees into pointer targets, button clicks, touch-button keys and draw
 * calls. Drawing, hit tests and focus share one path: drawOrder sorts the root canvases and
 * walkCanvas visits their objects back to front, so the last match is the topmost. In a frame,
 * processInput handles the pointer first, then keys and pad, then touch buttons, all against the
 * rectangles in hits_. The vectors order_, hits_, buttons_ and reachable_ are scratch storage
 * refilled by the next query, so a loop over one of them must not start a query that refills it.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/render_system.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <optional>

namespace fg {

void UiSystem::add(Canvas& canvas) {
    // system_ doubles as the membership mark, so adding a canvas twice leaves a single entry.
    if (canvas.system_) return;
    canvas.system_ = this;
    // Zero means no number yet, which is why nextSequence_ starts at 1. A canvas that is removed
    // and added again keeps its first number, and so its place among canvases of equal sorting
    // order.
    if (canvas.sequence_ == 0) canvas.sequence_ = nextSequence_++;
    canvases_.push_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
    if (canvas.system_ != this) return;
    std::erase(canvases_, &canvas);
    canvas.system_ = nullptr;
}

void UiSystem::add(TouchButton& button) {
    if (button.system_) return;
    button.system_ = this;
    touchButtons_.push_back(&button);
}

void UiSystem::remove(TouchButton& button) {
    if (button.system_ != this) return;
    std::erase(touchButtons_, &button);
    button.system_ = nullptr;
    // Once out of touchButtons_ the button is no longer updated by processInput, so a held state
    // left here would stay set until it joins again.
    button.held_ = button.pressedThisFrame_ = false;
}

const std::vector<Canvas*>& UiSystem::drawOrder() {
    order_.clear();
    for (Canvas* c : canvases_)
        if (isRootCanvas(*c)) order_.push_back(c);
    // World-space canvases sort first and so lie underneath: a world-space canvas of order 5 still
    // comes before a screen-space one of order 0. The sequence numbers settle ties, which
    // std::sort alone would leave in no fixed order.
    std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->worldSpace() != b->worldSpace()) return a->worldSpace();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence_ < b->sequence_;
    });
    return order_;
}

bool UiSystem::touchShown() const { return world_.input().touchSeen(); }

Component* UiSystem::handlerAt(glm::vec2 screenPoint) {
    // The targets are rebuilt on each call, so the answer fits the present layout even when a
    // click has just changed it.
    collectHits();
    return hitAt(screenPoint);
}

void UiSystem::collectHits() {
    hits_.clear();
    const Viewport viewport = viewportOf(world_);
    const Camera* camera = Camera::main(world_);
    for (Canvas* canvas : drawOrder()) {
        walkCanvas(*canvas, viewport, camera, touchShown(), [&](const UiNode& n) {
            const UiParts& p = n.parts;
            // A picture or text counts only if it is a raycast target. The object that carries the
            // handler itself counts without any picture, so an invisible button can still be hit.
            const bool target = (p.image && p.image->enabled() && p.image->raycastTarget()) ||
                                (p.text && p.text->enabled() && p.text->raycastTarget()) ||
                                (p.slider && p.slider->enabled()) || (n.handler && &n.handler->gameObject() == n.object);
            // The handler may be null: a raycast picture with no button on or above it is stored
            // all the same, because it has to block what lies behind.
            if (target) hits_.push_back({n.placement.screenRect(), n.handler});
        });
    }
}

// Searches from the end, where the topmost targets are. The first rectangle containing the point
// decides, even if its handler is null, so a plain panel hides the buttons below it.
Component* UiSystem::hitAt(glm::vec2 screenPoint) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->rect.contains(screenPoint)) return it->handler;
    return nullptr;
}

void UiSystem::processInput(Input& input) {
    // The trees are walked only on frames that need targets: a press, a release, or a contact that
    // could hold a touch button. On other frames hits_ is left as it was and `under` stays null.
    const bool mayHoldTouchButton = !touchButtons_.empty() && (input.pointerHeld() || !input.fingers().empty());
    Component* under = nullptr;
    if (input.pointerPressed() || input.pointerReleased() || mayHoldTouchButton) {
        collectHits();
        under = hitAt(input.pointer());
    }

    if (input.pointerPressed()) {
        // A press still open from before is dropped without a click when a new one begins.
        if (Button* old = pressed_.get()) old->pressed_ = false;
        pressed_ = nullptr;
        focused_ = nullptr;  // the pointer took over: no ring
        // The cast gives null for a TouchButton as well as for no handler, so touch buttons never
        // enter the click path.
        if (auto* b = dynamic_cast<Button*>(under); b && b->usable()) {
            pressed_ = b;
            b->pressed_ = true;
        } else if (b && !b->interactable() && b->isActiveAndEnabled()) {
            // Only a button that is active but not interactable reports a refusal.
            world_.notify(*b, "onRefused", [&] { b->invokeRefused(); });
        }
    }
    // The second test ends a press whose release was never reported, so the button does not stay
    // drawn as pressed. A press and release within one frame pass through both blocks and click at
    // once.
    if (input.pointerReleased() || (!input.pointerHeld() && pressed_)) {
        if (Button* b = pressed_.get()) {
            // The pressed state is cleared before the click, so the handler already sees the
            // button released. Letting go over anything else cancels the press.
            b->pressed_ = false;
            pressed_ = nullptr;
            if (under == b && b->usable()) click(*b);
        }
    }

    processKeys(input);

    if (touchButtons_.empty()) return;
    // The pointer and every finger hold the touch button they are on, each its own: a finger
    // resting on one button leaves another free for the next finger.
    const bool down = input.pointerHeld() || input.pointerPressed();
    // One slot for each finger, so fingers() may hold at most kMaxFingers. A finger that is not
    // touching keeps null, which matches no button.
    std::array<Component*, Input::kMaxFingers> underFingers{};
    const std::span<const Finger> fingers = input.fingers();
    for (std::size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i].touching()) underFingers[i] = hitAt(fingers[i].position);
    const auto fingerOn = [&](const Component* c) {
        for (std::size_t i = 0; i < fingers.size(); ++i)
            if (underFingers[i] == c) return true;
        return false;
    };
    for (TouchButton* t : touchButtons_) {
        // Holding depends on where the contact is now, not where it began: sliding from one button
        // to another releases the first and counts as a new press of the second.
        const bool held = (down && under == t) || fingerOn(t);
        t->pressedThisFrame_ = held && !t->held_;
        t->held_ = held;
        // Sent again on each frame the button is held; a release sends nothing. processKeys has
        // already run by now, so it does not see this key change in the same frame.
        if (t->key_ && held) input.setVirtualKey(*t->key_, true, t->pressedThisFrame_);
    }
}

const std::vector<Button*>& UiSystem::reachableButtons() {
    // Works in two passes. Candidates and their rectangles are gathered first, because handlerAt
    // below calls drawOrder and would refill order_ while the walk is still looping over it. Then
    // each centre is tested: a button from x 100 to 200 with a panel over 160 to 200 stays
    // reachable, since 150 is free.
    buttons_.clear();
    const Viewport viewport = viewportOf(world_);
    const Camera* camera = Camera::main(world_);
    for (Canvas* canvas : drawOrder())
        walkCanvas(*canvas, viewport, camera, touchShown(), [&](const UiNode& n) {
            if (n.parts.button && n.parts.button->enabled() && n.parts.button->usable())
                buttons_.emplace_back(n.parts.button, n.placement.screenRect());
        });
    reachable_.clear();
    for (const auto& [button, rect] : buttons_)
        if (handlerAt(rect.center()) == button) reachable_.push_back(button);
    return reachable_;
}

bool UiSystem::reachable(Button& button) {
    const std::vector<Button*>& all = reachableButtons();
    return std::find(all.begin(), all.end(), &button) != all.end();
}

Button* UiSystem::focused() {
    // A covered button gives nullptr here, but focused_ keeps it, so the focus returns once the
    // cover is gone.
    Button* b = focused_.get();
    return b && reachable(*b) ? b : nullptr;
}

bool UiSystem::pressPadShortcut(const Input& input) {
    // Looks for any pad press first, so that frames without one are spared the walk over the
    // canvases.
    bool any = false;
    for (int b = 0; b < static_cast<int>(PadButton::Count) && !any; ++b)
        any = input.padPressed(static_cast<PadButton>(b));
    if (!any) return false;
    const std::vector<Button*>& all = reachableButtons();
    // The topmost one, as a tap there would.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const std::string& name = (*it)->padButton();
        if (name.empty()) continue;
        const std::optional<PadButton> button = padButtonFromName(name);
        if (!button) {
            // Reported when some pad button is pressed and the search gets to this button, not
            // when the name is set.
            world_.log().error("Button on '" + (*it)->gameObject().name() + "': unknown padButton '" + name +
                               "' (South, East, West, North, LeftShoulder, RightShoulder, Back, Start, DpadUp, "
                               "DpadDown, DpadLeft, DpadRight)");
            continue;
        }
        if (input.padPressed(*button)) {
            // At most one button is clicked. The handler may cause a query that refills the list
            // behind `it`, so the loop must end here.
            click(**it);
            return true;
        }
    }
    return false;
}

void UiSystem::processKeys(const Input& input) {
    // A screen that goes away takes the focus of its buttons with it: the ring does not come
    // back to the old spot when the screen opens again. (A dialog over the focused button
    // only hides the ring; it is back on that button when the dialog closes.)
    if (Button* b = focused_.get(); b && !b->isActiveAndEnabled()) focused_ = nullptr;
    // A controller's d-pad up and down and its shoulder buttons move the focus as
    // Shift+Tab and Tab do; its south button presses as Return does.
    const bool padBack = input.padPressed(PadButton::DpadUp) || input.padPressed(PadButton::LeftShoulder);
    const bool padNext = input.padPressed(PadButton::DpadDown) || input.padPressed(PadButton::RightShoulder);
    const bool tab = input.pressed(Key::Tab) || padBack || padNext;
    // Alt+Enter is the fullscreen toggle, not a press.
    const bool alt = input.held(Key::LeftAlt) || input.held(Key::RightAlt);
    const bool confirm =
        !alt && (input.pressed(Key::Return) || input.pressed(Key::Space) || input.padPressed(PadButton::South));
    // Shortcuts come before the general meaning of a pad button: a button whose padButton is South
    // takes the press that would otherwise confirm the focused one.
    if (pressPadShortcut(input)) return;
    if (!tab && !confirm) return;
    if (tab) {
        // A copy, since the buttons that are no tab stops are struck from it.
        std::vector<Button*> all = reachableButtons();
        std::erase_if(all, [](const Button* b) { return !b->tabStop(); });
        if (all.empty()) return;
        // The pad's direction wins over a held Shift: padNext moves forward even then.
        const bool back = padBack || (!padNext && (input.held(Key::LeftShift) || input.held(Key::RightShift)));
        const auto at = std::find(all.begin(), all.end(), focused_.get());
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(all.size());
        // With no focus, or a focus that is not in the list, the move starts at the last button
        // going back and at the first going forward. Otherwise it wraps: of 4 buttons, back from
        // index 0 gives (0 + 3) % 4 = 3, and forward from 3 gives (3 + 1) % 4 = 0.
        std::ptrdiff_t next = back ? n - 1 : 0;
        if (at != all.end()) next = ((at - all.begin()) + (back ? n - 1 : 1)) % n;
        focused_ = all[static_cast<std::size_t>(next)];
        return;
    }
    // Without a reachable focused button, the confirmation goes to the topmost reachable default
    // button, or to nothing if there is none.
    Button* target = focused();
    if (!target) {
        const std::vector<Button*>& all = reachableButtons();
        for (auto it = all.rbegin(); it != all.rend() && !target; ++it)
            if ((*it)->isDefault()) target = *it;
    }
    if (target) click(*target);
}

void UiSystem::addFocusRing(DrawList& list, const ScreenRect& rect, float pixelScale) {
    // The ring scales with the canvas but is never thinner than 2 pixels: at scale 0.25 the width
    // is 2 rather than 1, and the gap is 0.75.
    const float w = std::max(2.0f, 4.0f * pixelScale), gap = 3.0f * pixelScale;
    const glm::vec2 min = rect.min - glm::vec2(gap), max = rect.max + glm::vec2(gap);
    const glm::vec4 gold{0.949f, 0.714f, 0.196f, 1.0f};  // accent gold #F2B632
    const auto bar = [&](glm::vec2 a, glm::vec2 b) {
        DrawQuad q;
        q.center = 0.5f * (a + b);
        q.size = b - a;
        q.color = gold;
        list.addQuad(q);
    };
    // The first two bars take in the corners; the side bars fill just the height between them, so
    // no two bars overlap.
    bar({min.x - w, min.y - w}, {max.x + w, min.y});
    bar({min.x - w, max.y}, {max.x + w, max.y + w});
    bar({min.x - w, min.y}, {min.x, max.y});
    bar({max.x, min.y}, {max.x + w, max.y});
}

// Pointer, keys, pad shortcuts and clickAt all end here. The callers check usable() or take the
// button from a list already filtered by it.
void UiSystem::click(Button& button) {
    world_.notify(button, "onClick", [&] { button.invokeClick(); });
}

UiSystem::ClickResult UiSystem::clickAt(const std::string& path) {
    GameObject* o = findObjectByPath(world_, path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return ClickResult::NoButton;
    // Goes by path, not by position, so a button hidden under another picture is clicked as well.
    if (!b->usable()) return ClickResult::Ignored;
    click(*b);
    return ClickResult::Clicked;
}

void UiSystem::appendDraws(DrawList& list, const Viewport& viewport, const Camera* camera) {
    // Must come before the loop below: focused() refills order_, which that loop runs over. The
    // first test saves the walk when nothing has the focus.
    const Button* focus = focused_.get() ? focused() : nullptr;  // not drawn over what covers it
    std::optional<ScreenRect> focusRect;
    float focusScale = 1.0f;
    for (Canvas* canvas : drawOrder()) {
        walkCanvas(*canvas, viewport, camera, touchShown(), [&](const UiNode& n) {
            const UiParts& p = n.parts;
            const ScreenRect r = n.placement.screenRect();
            if (p.image && p.image->enabled()) {
                DrawQuad q;
                q.sprite = p.image->sprite().get();
                q.center = r.center();
                q.size = r.size();
                // Fits the sprite inside the rectangle, centred: 200x100 in 300x300 gives the
                // factor min(1.5, 3) = 1.5 and so 300x150. The size tests keep the divisions away
                // from zero.
                if (p.image->preserveAspect() && q.sprite && q.sprite->pixelSize().x > 0 && q.sprite->pixelSize().y > 0) {
                    const glm::vec2 natural(q.sprite->pixelSize());
                    q.size = natural * std::min(q.size.x / natural.x, q.size.y / natural.y);
                }
                q.color = p.image->color() * n.tint;
                list.addQuad(q);
            }
            if (p.slider && p.slider->enabled()) {
                DrawQuad back;
                back.center = r.center();
                back.size = r.size();
                back.color = p.slider->backgroundColor() * n.tint;
                list.addQuad(back);
                // The fill grows from the left edge: with min.x 100, width 200 and value 0.25, w
                // is 50 and the centre lies at x 125. At zero no quad is added.
                const float w = r.size().x * p.slider->normalizedValue();
                if (w > 0.0f) {
                    DrawQuad fill;
                    fill.center = {r.min.x + 0.5f * w, r.center().y};
                    fill.size = {w, r.size().y};
                    fill.color = p.slider->fillColor() * n.tint;
                    list.addQuad(fill);
                }
            }
            if (p.text && p.text->enabled() && !p.text->text().empty())
                list.addLabel({p.text, r, static_cast<float>(p.text->fontSize()) * n.placement.pixelScale(), n.tint});
            if (focus && p.button == focus && focus->usable()) {
                // Only remembered here; the ring is added after all canvases have been walked.
                focusRect = r;
                focusScale = n.placement.pixelScale();
            }
        });
    }
    // Over everything of the UI, so a dialog's own pictures never hide it.
    if (focusRect) addFocusRing(list, *focusRect, focusScale);
}

namespace {

bool onOrUnder(const GameObject& object, const GameObject* root) {
    // With a null root nothing is excluded.
    return root && (&object == root || object.transform().isChildOf(root->transform()));
}

}  // namespace

// The on-screen keys' place is kept clear even while they wait for a first touch, so that
// nothing has to move when they come.
void UiSystem::collectKeepClear(std::vector<ScreenRect>& out, const GameObject* except, bool panels) {
    const Viewport viewport = viewportOf(world_);
    const Camera* camera = Camera::main(world_);
    const float screenArea = viewport.area.size().x * viewport.area.size().y;
    for (Canvas* canvas : drawOrder())
        walkCanvas(*canvas, viewport, camera, true, [&](const UiNode& n) {
            const UiParts& p = n.parts;
            const ScreenRect r = n.placement.screenRect();
            const bool control = (p.button && p.button->enabled()) || (p.touch && p.touch->enabled());
            const bool label = p.text && p.text->enabled() && !p.text->text().empty();
            // A picture covering 90% of the screen or more counts as a backdrop, not a panel, as
            // keeping it clear would leave no room. On 1000x500 the limit is 450000: 800x500 is
            // kept clear, 900x500 is not.
            const bool panel = panels && p.image && p.image->enabled() && p.image->raycastTarget() &&
                               r.size().x * r.size().y < 0.9f * screenArea;
            if ((control || label || panel) && !onOrUnder(*n.object, except)) out.push_back(r);
        });
}

std::function<void(Input&)> withUiInput(World& world, std::function<void(Input&)> devicePump) {
    // The world is held by reference and must outlive the returned function. The UI system is
    // looked up on every call, so it may be added later or be absent; an empty device function is
    // skipped.
    return [&world, device = std::move(devicePump)](Input& input) {
        if (device) device(input);
        if (UiSystem* ui = world.system<UiSystem>()) ui->processInput(input);
    };
}

GameObject* findObjectByPath(const World& world, const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        for (GameObject* o : world.objects())
            if (o->name() == path) return o;
        return nullptr;
    }
    const std::string rootName = path.substr(0, slash);
    // Several roots may share a name: if the rest of the path is not found below one, the search
    // goes on with the next. "Canvas/Panel/Start" looks for "Panel/Start" under each root named
    // "Canvas".
    for (Transform* root : world.rootTransforms()) {
        if (root->name() != rootName) continue;
        if (Transform* t = root->find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace fg
