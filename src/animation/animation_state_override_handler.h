#pragma once
// Replacement definitions of named states, assigned to a state master under a key. A
// replaced state takes its new definition the next time it is entered.
#include "animation/animation_state.h"
#include "platform/component.h"

#include <memory>
#include <string>
#include <vector>

namespace fg {
class ContentRegistry;
}

class AnimationStateOverrideHandler : public fg::Component {
public:
    const std::string& Key() const { return key; }
    const std::vector<std::shared_ptr<AnimationState>>& StatesToOverride() const { return statesToOverride; }

    // For code that builds handlers (tests, tools); content sets them as editor fields.
    void setKey(std::string k) { key = std::move(k); }
    std::vector<std::shared_ptr<AnimationState>>& editStates() { return statesToOverride; }

private:
    friend void registerAnimationTypes(fg::ContentRegistry& registry);

    std::string key;
    std::vector<std::shared_ptr<AnimationState>> statesToOverride;
};
