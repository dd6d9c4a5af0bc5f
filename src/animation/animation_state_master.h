#pragma once
// The animation state machine of a character: named states, highest priority first,
// whose last entry is the default state. Each frame the highest state whose play
// condition is met takes over from any state below it; a running state plays its blocks
// to the end and then gives way to the default state unless its play condition still
// holds. Code can also trigger a state by name, and override handlers can replace the
// definitions of states (taking effect the next time the state is entered).
//
// Play conditions are named predicates that each concrete master registers in
// PopulateConditionDictionary(). Every failure is a developer log line; play goes on.
#include "animation/animation_handler.h"
#include "animation/animation_state.h"
#include "animation/animation_state_override_handler.h"
#include "animation/condition_name_value_pair.h"
#include "animation/string_map.h"
#include "platform/component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fg {
class ContentRegistry;
}

// What a condition predicate throws when something it reads is not there (yet): the
// master rebuilds its condition table and asks once more.
struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AnimationStateMaster : public fg::Component {
public:
    using Condition = std::function<bool()>;

    // ---- the engine's steps ----
    // Creation: the default handler, the condition table and the active states.
    void onCreate() override;
    // The frame: StateUpdate(). Masters that replace it call StateUpdate() first.
    void onUpdate() override { StateUpdate(); }

    // Asks for a state by name; unless forced, a state below the running one is refused.
    virtual void TriggerAnimationState(const std::string& stateName, bool force);
    void TriggerAnimationState(const std::string& stateName) { TriggerAnimationState(stateName, false); }

    AnimationState* GetCurrentState() const { return CurrentState.get(); }
    // The definition in force for a name, or nullptr (logged; the overrides are dropped).
    AnimationState* GetState(std::string_view stateName);

    bool IsConditionMet(std::string_view conditionName);
    bool IsConditionMet(const ConditionNameValuePair& condition);
    // The predicate registered under the name, or nullptr.
    const Condition* GetCondition(std::string_view conditionName) const;

    void SetDefaultActiveStates();
    void AssignOverrideHandler(AnimationStateOverrideHandler& overrideHandler, const std::string& overrideKey);
    void AssignOverrideHandler(AnimationStateOverrideHandler& overrideHandler);
    void RemoveOverrideHandler(const std::string& overrideKey);

    const std::vector<std::string>& ConditionNames() const { return conditionNames; }
    // Override handlers by key, in the order the keys were first assigned; nullopt until
    // the first assignment.
    const std::optional<std::vector<std::pair<std::string, fg::Ref<AnimationStateOverrideHandler>>>>&
    assignedOverrideHandlers() const {
        return overrideHandlers;
    }
    AnimationHandler* defaultAnimationHandler() const { return defaultHandler.get(); }

    // The states, highest priority first (content sets them; tests build them in code).
    std::vector<std::shared_ptr<AnimationState>>& DefaultStates() { return DefaultStateStack; }

protected:
    // One frame of the machine.
    void StateUpdate();
    AnimationState* GetNextState();
    // The concrete master's part of building the condition table.
    virtual void PopulateConditionDictionary() = 0;

    StringMap<Condition> Conditions;

private:
    friend void registerAnimationTypes(fg::ContentRegistry& registry);

    void SetCurrentState(std::string_view stateName);
    void PopulateConditions();
    void ApplyAnimationStateOverrides();
    void OverrideAnimationActiveStates(const std::vector<std::shared_ptr<AnimationState>>& animationStates);
    int stackIndexOf(std::string_view stateName, bool& unique) const;
    // The predicate's result, or nullopt for a blank or unknown name or a failing predicate.
    std::optional<bool> evaluateCondition(std::string_view conditionName);

    std::shared_ptr<AnimationState> CurrentState;
    std::vector<std::shared_ptr<AnimationState>> DefaultStateStack;
    StringMap<std::shared_ptr<AnimationState>> ActiveStates;
    // ActiveStates in the order of DefaultStateStack, so the frame's walk down the stack
    // looks nothing up by name; refreshed whenever ActiveStates changes.
    std::vector<AnimationState*> activeInStackOrder;
    void refreshStackOrder();
    std::vector<std::string> conditionNames;
    bool conditionsBuilt = false;
    std::uint32_t conditionGeneration = 0;  // bumped at each rebuild; condition pairs cache their lookup by it
    std::optional<std::vector<std::pair<std::string, fg::Ref<AnimationStateOverrideHandler>>>> overrideHandlers;
    fg::Ref<AnimationHandler> defaultHandler;
};
