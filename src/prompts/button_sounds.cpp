/*
 * Hooks one click listener onto each button found at start, and keeps the ids so that the
 * listeners can be taken off again.
 */
#include "prompts/button_sounds.h"

#include "platform/game_object.h"
#include "services/audio_manager.h"

void ButtonSounds::onStart() {
    for (fg::Button* button : gameObject().getComponentsInChildren<fg::Button>(true)) {
        const fg::Button::ListenerId id = button->addListener([this, button] {
            AudioManager::PlayOneShot(clickSound, button->transform().position());
        });
        hooked_.push_back({button, id});
    }
}

void ButtonSounds::onDestroy() {
    // A button may be gone before this component, so its reference is checked first.
    for (const Hooked& h : hooked_)
        if (fg::Button* b = h.button.get()) b->removeListener(h.id);
    hooked_.clear();
}
