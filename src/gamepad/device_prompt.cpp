/*
 * Polls the last used input device on every update and swaps the sprite only when the device
 * differs from the one recorded in shown_.
 */
#include "gamepad/device_prompt.h"

#include "platform/game_object.h"
#include "platform/world.h"

void DevicePrompt::onStart() {
    if (!gameObject().getComponent<fg::SpriteRenderer>())
        world().log().warning("DevicePrompt on '" + gameObject().name() + "' has no SpriteRenderer to swap");
    show(world().input().lastDevice());
}

void DevicePrompt::onUpdate() { show(world().input().lastDevice()); }

void DevicePrompt::show(fg::InputDevice device) {
    if (shown_ == device) return;
    fg::SpriteRenderer* renderer = gameObject().getComponent<fg::SpriteRenderer>();
    // Leaving before shown_ is set makes the next update try again, so a renderer added later
    // still gets its sprite.
    if (!renderer) return;
    const std::shared_ptr<fg::Sprite>& sprite = device == fg::InputDevice::Gamepad ? padSprite : keyboardSprite;
    if (sprite) renderer->setSprite(sprite);
    shown_ = device;
}
