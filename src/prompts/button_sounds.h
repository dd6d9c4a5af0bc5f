#pragma once
// Makes every button of a screen answer with a click, whichever way it is pressed (mouse,
// touch, keyboard or a script). Sits on the screen's root object; the buttons below it
// get the sound when it first starts.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

#include <memory>
#include <vector>

class ButtonSounds : public fg::Component {
public:
    std::shared_ptr<fg::AudioClip> clickSound;  // editor-set

    void onStart() override;
    void onDestroy() override;

private:
    struct Hooked {
        fg::Ref<fg::Button> button;
        fg::Button::ListenerId id;
    };
    std::vector<Hooked> hooked_;
};
