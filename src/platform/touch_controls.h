#pragma once
// On-screen buttons that stand for keyboard keys (the boat's A, D and E controls).
//
// A TouchButton sits on a UI object (with its UIRect and usually an Image and a label)
// wherever the scene places it. While the pointer (mouse or first touch) is down on it,
// and it is the topmost thing there, its key counts as held in Input, and as pressed in
// the frame the hold begins; sliding the finger from one touch button to the next moves
// the hold. Keys and touch buttons add up: Input::held(key) is true for either.
#include "platform/component.h"
#include "platform/input.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fg {

class ContentRegistry;
class UiSystem;

class TouchButton : public Component {
public:
    ~TouchButton() override;

    // The key's name as keyFromName reads it ("A", "D", "E"); an unknown name is logged
    // (when set, and when the button is activated) and the button then does nothing.
    const std::string& key() const { return keyName_; }
    void setKey(std::string name);
    std::optional<Key> boundKey() const { return key_; }

    // As of this frame's input.
    bool held() const { return held_; }
    bool pressedThisFrame() const { return pressedThisFrame_; }

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class UiSystem;
    friend void registerUiTypes(ContentRegistry& registry);

    void logUnknownKey() const;

    std::string keyName_ = "E";
    std::optional<Key> key_;
    UiSystem* system_ = nullptr;
    bool held_ = false;
    bool pressedThisFrame_ = false;
};

}  // namespace fg
