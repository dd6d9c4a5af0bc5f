/*
 * Turns keyboard, pointer, touch and gamepad reports into held states and flags that last one
 * frame. beginFrame clears the flags, so it must run before a frame's reports come in; the key,
 * pointer and pad setters then compare each report with the held state and raise a flag only on a
 * change. The mouse and one leading finger share a single pointer, and some pad controls also
 * answer for keys.
 */
#include "platform/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace fg {

namespace {
struct Named {
    const char* name;
    Key key;
};
// "Return" stands before "Enter" on purpose of lookup order: both names read as Key::Return, and
// keyName, which takes the first match, gives back "Return".
constexpr Named kNamed[] = {
    {"Space", Key::Space}, {"Return", Key::Return}, {"Enter", Key::Return}, {"Escape", Key::Escape},
    {"Tab", Key::Tab}, {"Backspace", Key::Backspace}, {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl}, {"RightCtrl", Key::RightCtrl},
    {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Up", Key::Up}, {"Down", Key::Down}, {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3},
    {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8},
    {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
};
// The order must follow PadButton, since an index is cast straight to the enum and back. The
// static_assert catches a missing name, but not two swapped ones.
constexpr const char* kPadNames[] = {"South",  "East",          "West",  "North",  "LeftShoulder", "RightShoulder",
                                     "Back",   "Start",         "DpadUp", "DpadDown", "DpadLeft",   "DpadRight"};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));
}  // namespace

std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

std::string padButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kPadNames) ? kPadNames[i] : "?";
}

// A single letter or digit is computed from its offset, so 'c' and 'C' both give Key::A + 2; this
// needs the letters and the digits to be consecutive in Key. Longer names must match exactly, case
// included. The cast to unsigned char is there because std::toupper is undefined for negative
// values.
std::optional<Key> keyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    for (const Named& n : kNamed)
        if (name == n.name) return n.key;
    return std::nullopt;
}

std::string keyName(Key key) {
    const int k = static_cast<int>(key);
    // Adding k to 'A' directly works only while Key::A has the value 0; the digits below subtract
    // their base instead.
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z)) return std::string(1, static_cast<char>('A' + k));
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    for (const Named& n : kNamed)
        if (n.key == key) return n.name;
    // keyFromName does not accept "?", so this result cannot be read back as a key.
    return "?";
}

bool Input::isMenuKey(Key key) {
    switch (key) {
        case Key::Escape: case Key::P: case Key::F1: case Key::Tab: case Key::Return: case Key::Space:
        case Key::Left: case Key::Right: case Key::Up: case Key::Down: case Key::LeftShift: case Key::RightShift:
            return true;
        default: return false;
    }
}

void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    // Virtual keys lose their held state too, unlike real ones, so their source has to call
    // setVirtualKey again in each frame the key is down.
    virtualPressed_.fill(false);
    virtualHeld_.fill(false);
    pointerPressed_ = pointerReleased_ = pointerEntered_ = false;
    // Fingers lifted in the last frame go; the others are no longer new.
    std::size_t kept = 0;
    // Closes the gaps in place and keeps the order: if the first of three fingers was lifted, the
    // other two move to slots 0 and 1. kept never passes i, so no unread finger is overwritten.
    for (std::size_t i = 0; i < fingerCount_; ++i) {
        if (fingers_[i].lifted) continue;
        fingers_[kept] = fingers_[i];
        fingers_[kept++].pressed = false;
    }
    fingerCount_ = kept;
    padPressed_.fill(false);
    stickLeftPressed_ = stickRightPressed_ = false;
}

// A repeated down report for a held key raises nothing. A key that goes down and up within one
// frame ends with both flags set and held_ false, so a quick tap is not lost.
void Input::setKey(Key key, bool down) {
    const std::size_t i = index(key);
    if (down && !held_[i]) {
        pressed_[i] = true;
        lastDevice_ = InputDevice::Keyboard;
    }
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

void Input::setPointerDown(bool down) {
    mouseDown_ = down;
    updatePointerHeld();
}

// The pointer is down while either the mouse or the leading finger is, so letting go of one while
// the other holds raises no release. Pointer presses count as InputDevice::Keyboard.
void Input::updatePointerHeld() {
    const bool down = mouseDown_ || pointerFinger_.has_value();
    if (down && !pointerHeld_) {
        pointerPressed_ = true;
        lastDevice_ = InputDevice::Keyboard;
    }
    if (!down && pointerHeld_) pointerReleased_ = true;
    pointerHeld_ = down;
}

void Input::setFinger(std::int64_t id, glm::vec2 position) {
    touchSeen_ = true;
    Finger* finger = nullptr;
    // A lifted finger stays listed until the next beginFrame, so an id that is used again within
    // the frame must get a new entry.
    for (std::size_t i = 0; i < fingerCount_ && !finger; ++i)
        if (fingers_[i].id == id && !fingers_[i].lifted) finger = &fingers_[i];
    if (!finger) {
        // With all slots taken the report is dropped and cannot claim the pointer. A later report
        // of the same finger adds it as new once a slot is free.
        if (fingerCount_ == kMaxFingers) return;
        finger = &fingers_[fingerCount_++];
        *finger = Finger{id, position, true, false};
        // Unless the mouse or another finger holds the pointer, this finger takes it.
        if (!pointerFinger_ && !mouseDown_) {
            pointerFinger_ = id;
            pointerEntered_ = true;  // the pointer jumps to where the finger came down
        }
    }
    finger->position = position;
    if (pointerFinger_ == id) {
        pointer_ = position;
        updatePointerHeld();
    }
}

void Input::liftFinger(std::int64_t id) {
    for (std::size_t i = 0; i < fingerCount_; ++i)
        if (fingers_[i].id == id && !fingers_[i].lifted) fingers_[i].lifted = true;
    // Fingers already down do not inherit the pointer; only one added by setFinger afterwards can
    // take it.
    if (pointerFinger_ == id) {
        pointerFinger_.reset();
        updatePointerHeld();
    }
}

void Input::liftFingers() {
    for (std::size_t i = 0; i < fingerCount_; ++i) fingers_[i].lifted = true;
    pointerFinger_.reset();
    updatePointerHeld();
}

// Reports within a frame are combined with "or", so several sources can drive one key and a later
// false does not undo an earlier true.
void Input::setVirtualKey(Key key, bool held, bool pressedThisFrame) {
    virtualHeld_[index(key)] = virtualHeld_[index(key)] || held;
    virtualPressed_[index(key)] = virtualPressed_[index(key)] || pressedThisFrame;
}

void Input::setPadButton(PadButton button, bool down) {
    const std::size_t i = padIndex(button);
    if (down && !padHeld_[i]) {
        padPressed_[i] = true;
        lastDevice_ = InputDevice::Gamepad;
    }
    padHeld_[i] = down;
}

// Both limits are inclusive, and between them neither side is set. Held and pressed states both
// use this test, so they agree on where a tilt begins.
void Input::stickDirections(glm::vec2 stick, bool& left, bool& right) const {
    left = stick.x <= -kStickWalk;
    right = stick.x >= kStickWalk;
}

void Input::setPadStick(glm::vec2 stick) {
    stick = glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f));
    bool wasLeft = false, wasRight = false, left = false, right = false;
    stickDirections(padStick_, wasLeft, wasRight);
    stickDirections(stick, left, right);
    // Compared with the previous stick, so a flick from full left to full right counts as a right
    // press without a stop in the middle. The "or" keeps a press when more stick reports follow in
    // the same frame.
    stickLeftPressed_ = stickLeftPressed_ || (left && !wasLeft);
    stickRightPressed_ = stickRightPressed_ || (right && !wasRight);
    // The larger axis counts. Only crossing the threshold from below switches the device, so a
    // stick that is merely kept tilted does not take over again after a key press.
    const auto tilted = [](glm::vec2 v) { return std::max(std::abs(v.x), std::abs(v.y)) >= kStickNoticed; };
    if (tilted(stick) && !tilted(padStick_)) lastDevice_ = InputDevice::Gamepad;
    padStick_ = stick;
}

void Input::setPadConnected(bool connected) {
    padConnected_ = connected;
    // No release reports can be expected from a pad that is gone; without this its buttons and
    // stick would stay held.
    if (!connected) releasePad();
}

void Input::releasePad() {
    padHeld_.fill(false);
    padStick_ = glm::vec2(0.0f);
}

bool Input::padHoldsKey(Key key) const {
    bool left = false, right = false;
    switch (key) {
        case Key::A: stickDirections(padStick_, left, right); return left || padHeld(PadButton::DpadLeft);
        case Key::D: stickDirections(padStick_, left, right); return right || padHeld(PadButton::DpadRight);
        case Key::E: return padHeld(PadButton::South);
        case Key::Escape: return padHeld(PadButton::East);
        default: return false;
    }
}

// Must map the same controls as padHoldsKey, or a key could be pressed without being held.
bool Input::padPressesKey(Key key) const {
    switch (key) {
        case Key::A: return stickLeftPressed_ || padPressed(PadButton::DpadLeft);
        case Key::D: return stickRightPressed_ || padPressed(PadButton::DpadRight);
        case Key::E: return padPressed(PadButton::South);
        case Key::Escape: return padPressed(PadButton::East);
        default: return false;
    }
}

}  // namespace fg
