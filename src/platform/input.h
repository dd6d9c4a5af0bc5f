#pragma once
// Keyboard keys, the pointer, the on-screen touch controls and game controllers, as of
// this frame.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fg {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Left, Right, Up, Down, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "A", "Space", "Escape", "F11", "0" ...; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);

// A game controller's buttons, by position (South is the bottom face button).
enum class PadButton {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// "South", "East", "West", "North", "LeftShoulder", "RightShoulder", "Back", "Start",
// "DpadUp", "DpadDown", "DpadLeft", "DpadRight"; nullopt for an unknown name.
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string padButtonName(PadButton button);

// One finger on a touch screen, as of this frame.
struct Finger {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin top-left
    bool pressed = false;      // it came down this frame
    bool lifted = false;       // it left the screen this frame (gone from the next frame on)
    // Whether it touches the screen in this frame: still down, or a tap that came and went
    // within the frame.
    bool touching() const { return !lifted || pressed; }
};

// The kind of device the player last pressed something on (for on-screen prompts).
enum class InputDevice { Keyboard, Gamepad };

// A controller stands for keys as the touch controls do: the left stick or the d-pad's
// left and right hold A and D, the south button E, the east button Escape.
class Input {
public:
    static constexpr float kStickWalk = 0.5f;  // stick tilt that holds A or D
    static constexpr float kStickNoticed = 0.3f;  // tilt that makes the pad the last device

    bool held(Key key) const {
        return readable(key) && (held_[index(key)] || virtualHeld_[index(key)] || padHoldsKey(key));
    }
    bool pressed(Key key) const {
        return readable(key) && (pressed_[index(key)] || virtualPressed_[index(key)] || padPressesKey(key));
    }
    bool released(Key key) const { return released_[index(key)]; }
    // The keyboard alone, without the touch controls (test scenes and the platformer
    // read the keyboard device directly).
    bool keyboardHeld(Key key) const { return held_[index(key)]; }

    // Pointer (the mouse, or the finger that came down while no other finger held the
    // pointer, until it lifts) in screen pixels, origin top-left.
    glm::vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    // The pointer came into the window this frame (its position jumped there from
    // wherever it left).
    bool pointerEntered() const { return pointerEntered_; }

    // The fingers on the screen, in the order they came down, with those lifted this frame.
    static constexpr std::size_t kMaxFingers = 10;  // more at once are ignored
    std::span<const Finger> fingers() const { return {fingers_.data(), fingerCount_}; }
    // A finger has touched the screen since the game started (the on-screen controls show
    // from then on).
    bool touchSeen() const { return touchSeen_; }

    bool padHeld(PadButton b) const { return padHeld_[padIndex(b)]; }
    bool padPressed(PadButton b) const { return padPressed_[padIndex(b)]; }
    // The left stick, each axis from -1 to 1, x to the right and y up.
    glm::vec2 padStick() const { return padStick_; }
    bool padConnected() const { return padConnected_; }
    InputDevice lastDevice() const { return lastDevice_; }

    // Backends: begin a frame (clears the per-frame edges), then report the state.
    void beginFrame();
    void setKey(Key key, bool down);
    void setPointer(glm::vec2 position) { pointer_ = position; }
    // The mouse button (or a script's pointer).
    void setPointerDown(bool down);
    // A finger came down or moved, and one left the screen; fingers are told apart by id.
    void setFinger(std::int64_t id, glm::vec2 position);
    void liftFinger(std::int64_t id);
    // Lifts every finger (the window lost the focus, and with it the fingers' releases).
    void liftFingers();
    // Touch reached the game some other way (a touch screen's emulated mouse).
    void setTouchSeen() { touchSeen_ = true; }
    void setPointerEntered() { pointerEntered_ = true; }
    // The touch controls count as held or pressed like the keys they stand for.
    void setVirtualKey(Key key, bool held, bool pressedThisFrame);
    void setPadButton(PadButton button, bool down);
    void setPadStick(glm::vec2 stick);
    // A controller was plugged in (true) or the last one taken away (false: its buttons
    // and stick are let go).
    void setPadConnected(bool connected);
    // Lets go of every pad button and centres the stick (the window lost the focus, and
    // with it the controller's releases).
    void releasePad();

    // While the game is paused only the keys that drive menus read as held or pressed
    // (Escape, P, F1, Tab, Return, Space, the arrows and shifts), so E, J or A/D do not
    // act behind the pause panel.
    void setMenuKeysOnly(bool on) { menuKeysOnly_ = on; }
    bool menuKeysOnly() const { return menuKeysOnly_; }
    static bool isMenuKey(Key key);

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    bool readable(Key key) const { return !menuKeysOnly_ || isMenuKey(key); }
    static std::size_t padIndex(PadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::Count);
    bool padHoldsKey(Key key) const;
    bool padPressesKey(Key key) const;
    void stickDirections(glm::vec2 stick, bool& left, bool& right) const;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{}, virtualHeld_{}, virtualPressed_{};
    glm::vec2 pointer_{0.0f};
    void updatePointerHeld();
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false, pointerEntered_ = false;
    bool mouseDown_ = false;
    std::array<Finger, kMaxFingers> fingers_{};
    std::size_t fingerCount_ = 0;
    std::optional<std::int64_t> pointerFinger_;  // the finger that is the pointer
    bool touchSeen_ = false;
    bool menuKeysOnly_ = false;
    std::array<bool, kPadButtons> padHeld_{}, padPressed_{};
    glm::vec2 padStick_{0.0f};
    bool stickLeftPressed_ = false, stickRightPressed_ = false;
    bool padConnected_ = false;
    InputDevice lastDevice_ = InputDevice::Keyboard;
};

}  // namespace fg
