#pragma once
// A rewarded-video button that says when the next video comes. While the ad network has
// none ("+300 in 2:41") the button's picture is dimmed; it stays pressable, and a press
// then answers with a tip instead of silence. Sits on the button's object; the label is
// the first text below it (its text is written here, in the current language).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <optional>
#include <string>

namespace fg {
class World;
}

class VideoButtonCountdown : public fg::Component {
public:
    // "2:41" for 161 seconds (whole seconds, rounded up; never below 0:00).
    static std::string Clock(float seconds);
    // The label for a wait of `seconds` (0: a video is ready) in the current language.
    static std::string LabelFor(float seconds);
    // When the world's ad service has no video now, raises the "no video available" tip
    // with the wait and returns true. The caller still asks the service (which refuses).
    static bool TellIfUnavailable(fg::World& world);

    void onStart() override;
    void onLateUpdate() override;

private:
    fg::Ref<fg::Text> label;
    fg::Ref<fg::Image> picture;
    glm::vec4 readyColor{1.0f};
    int shownSeconds = -1;  // the whole seconds shown, so the label changes once a second
};
