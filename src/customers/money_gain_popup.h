#pragma once
// The "+N" that floats up in gold from a satisfied customer and fades over a second, so
// the player sees what the bag of money brought. It sits on a world-space canvas of its
// own (on this object) and is hidden while a scene other than the boat is shown.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace fg {
class ContentRegistry;
}

class MoneyGainPopup : public fg::Component {
public:
    fg::Ref<fg::Text> label;    // editor-set: the label showing "+N"
    float duration = 1.0f;      // seconds from appearing to gone
    float riseDistance = 1.2f;  // world units it floats up meanwhile
    glm::vec3 startOffset{0.0f};  // where it appears, from the position it is shown at

    // Shows "+amount" at `position` + startOffset and starts it rising and fading.
    void Show(std::int32_t amount, glm::vec3 position);
    bool showing() const { return elapsed_ < duration; }

    void onStart() override;
    void onUpdate() override;

private:
    void refresh();

    fg::Ref<fg::Canvas> canvas_;
    glm::vec3 origin_{0.0f};
    float elapsed_ = 1e9f;  // not showing
};
