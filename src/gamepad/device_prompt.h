#pragma once
// An on-screen prompt that shows the control of the device the player last used: the
// keyboard's picture (the E key) or the game controller's (its south button). It swaps
// the sprite of the SpriteRenderer on its own object whenever the device changes.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/render.h"

#include <memory>
#include <optional>

namespace fg {
class ContentRegistry;
}

class DevicePrompt : public fg::Component {
public:
    std::shared_ptr<fg::Sprite> keyboardSprite;  // (editor-set)
    std::shared_ptr<fg::Sprite> padSprite;       // (editor-set)

    void onStart() override;
    void onUpdate() override;

private:
    void show(fg::InputDevice device);
    std::optional<fg::InputDevice> shown_;
};
