/*
 * Binds the prompt's two sprite fields to the names content uses to set them.
 */
#include "gamepad/gamepad_types.h"

#include "gamepad/device_prompt.h"
#include "platform/content.h"

void registerGamepadTypes(fg::ContentRegistry& registry) {
    registry.component<DevicePrompt>("DevicePrompt")
        .field("keyboardSprite", &DevicePrompt::keyboardSprite)
        .field("padSprite", &DevicePrompt::padSprite);
}
