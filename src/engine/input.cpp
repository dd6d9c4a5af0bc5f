#include "platform/input.h"

#include <cctype>

namespace fg {

namespace {
struct Named {
    const char* name;
    Key key;
};
constexpr Named kNamed[] = {
    {"Space", Key::Space}, {"Return", Key::Return}, {"Enter", Key::Return}, {"Escape", Key::Escape},
    {"Tab", Key::Tab}, {"Backspace", Key::Backspace}, {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl}, {"RightCtrl", Key::RightCtrl},
    {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Up", Key::Up}, {"Down", Key::Down}, {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3},
    {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8},
    {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
};
}  // namespace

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
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z)) return std::string(1, static_cast<char>('A' + k));
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    for (const Named& n : kNamed)
        if (n.key == key) return n.name;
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
    virtualPressed_.fill(false);
    virtualHeld_.fill(false);
    pointerPressed_ = pointerReleased_ = false;
}

void Input::setKey(Key key, bool down) {
    const std::size_t i = index(key);
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

void Input::setPointerDown(bool down) {
    if (down && !pointerHeld_) pointerPressed_ = true;
    if (!down && pointerHeld_) pointerReleased_ = true;
    pointerHeld_ = down;
}

void Input::setVirtualKey(Key key, bool held, bool pressedThisFrame) {
    virtualHeld_[index(key)] = virtualHeld_[index(key)] || held;
    virtualPressed_[index(key)] = virtualPressed_[index(key)] || pressedThisFrame;
}

}  // namespace fg
