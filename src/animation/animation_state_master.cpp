/*
 * Chooses, frame by frame, which animation state runs, and holds the definitions and conditions
 * that choice rests on. StateUpdate asks GetNextState for a candidate from DefaultStateStack,
 * whose order is the priority, switches through SetCurrentState when the name differs, then
 * updates the running state. ActiveStates maps each name to the definition in force, which
 * overrides may replace, and activeInStackOrder mirrors it as raw pointers, so it has to be
 * refreshed after every change to the map. Conditions are predicates looked up by name, and a
 * generation number tells cached lookups when the table was rebuilt.
 */
#include "animation/animation_state_master.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <algorithm>

namespace {

// The result is a view into the caller's characters, so it lives no longer than they do. Text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

void AnimationStateMaster::onCreate() {
    CurrentState = nullptr;
    defaultHandler = getComponent<AnimationHandler>();
    PopulateConditions();
    SetDefaultActiveStates();
}

void AnimationStateMaster::PopulateConditions() {
    // Pairs cache pointers into Conditions. Raising the generation before the table is cleared
    // makes those lookups stale, so none is followed into a destroyed entry.
    ++conditionGeneration;
    Conditions.clear();
    PopulateConditionDictionary();
    conditionNames.clear();
    for (const auto& [name, predicate] : Conditions) conditionNames.push_back(name);
    conditionsBuilt = true;
}

// The map shares the stack's own state objects here, without copies, and drops overrides applied
// earlier. When two states have the same name, the later one in the stack wins.
void AnimationStateMaster::SetDefaultActiveStates() {
    ActiveStates.clear();
    for (const auto& state : DefaultStateStack)
        if (state) ActiveStates.insert_or_assign(state->name, state);
    refreshStackOrder();
}

// Slot i answers for DefaultStateStack[i], so empty slots and missing names get a null to keep the
// indexes aligned. The pointers are owned by ActiveStates.
void AnimationStateMaster::refreshStackOrder() {
    activeInStackOrder.clear();
    for (const auto& state : DefaultStateStack) {
        const auto it = state ? ActiveStates.find(state->name) : ActiveStates.end();
        activeInStackOrder.push_back(it == ActiveStates.end() ? nullptr : it->second.get());
    }
}

const AnimationStateMaster::Condition* AnimationStateMaster::GetCondition(std::string_view conditionName) const {
    const auto it = Conditions.find(conditionName);
    return it == Conditions.end() ? nullptr : &it->second;
}

// A condition that cannot be evaluated (unknown name, failing predicate) is not met,
// whatever value the pair asks for: a pair with value false must not fire on a typo.
bool AnimationStateMaster::IsConditionMet(const ConditionNameValuePair& condition) {
    ConditionNameValuePair::Lookup& cached = condition.lookup;
    // The cached predicate is usable only for this master and this build of the table. A pair last
    // evaluated by another master, or before a rebuild, takes the slow path below.
    if (cached.owner == this && cached.generation == conditionGeneration) {
        if (!cached.predicate) {
            // Blank names are quietly never met; unknown ones are reported at every
            // evaluation, so they take the slow path.
            if (trimmed(condition.name).empty()) return false;
        } else {
            try {
                return (*static_cast<const Condition*>(cached.predicate))() == condition.value;
            } catch (const MissingReference&) {
                // Falls through to the full evaluation, which rebuilds the table.
            }
        }
    }
    const std::string_view name = trimmed(condition.name);
    if (name.empty()) {
        cached = {this, conditionGeneration, nullptr};
        return false;
    }
    // A name missing from the table reads as false (and is logged), so a pair that asks
    // for false is met by it.
    const bool result = evaluateCondition(name).value_or(false);
    // The generation is read after the evaluation because that may rebuild the table: if it goes
    // from 3 to 4 on the way, the cache must hold 4 and a pointer into the new table.
    cached = {this, conditionGeneration, static_cast<const void*>(GetCondition(name))};
    return result == condition.value;
}

bool AnimationStateMaster::IsConditionMet(std::string_view conditionName) {
    return evaluateCondition(conditionName).value_or(false);
}

std::optional<bool> AnimationStateMaster::evaluateCondition(std::string_view conditionName) {
    const std::string_view name = trimmed(conditionName);
    if (name.empty()) return std::nullopt;
    // Builds the table on demand, so a condition can be asked for before onCreate has run.
    if (!conditionsBuilt) PopulateConditions();
    auto notFound = [&]() -> std::optional<bool> {
        world().log().error("Condition '" + std::string(name) + "' not found in condition list of " + gameObject().name() +
                            "!");
        return std::nullopt;
    };
    const Condition* predicate = GetCondition(name);
    if (!predicate || !*predicate) return notFound();
    try {
        return (*predicate)();
    } catch (const MissingReference&) {
        // What the predicate reads may have come into being since the table was built.
        PopulateConditions();
    }
    // The rebuild cleared the table, so the earlier pointer is dead and the name is looked up
    // again. This second try is the last: a standard exception now is logged and gives no value.
    predicate = GetCondition(name);
    if (!predicate || !*predicate) return notFound();
    try {
        return (*predicate)();
    } catch (const std::exception& e) {
        world().log().error("Condition '" + std::string(name) + "' of " + gameObject().name() +
                            " could not be evaluated: " + e.what());
        return std::nullopt;
    }
}

AnimationState* AnimationStateMaster::GetState(std::string_view stateName) {
    const auto it = ActiveStates.find(stateName);
    if (it != ActiveStates.end()) return it->second.get();
    world().log().error("Could not find " + std::string(stateName) + " animation state in active states.");
    // Goes back to the stack's definitions, but this call still returns null even if the name is
    // now present; a later call can find it.
    SetDefaultActiveStates();
    return nullptr;
}

void AnimationStateMaster::StateUpdate() {
    if (DefaultStateStack.empty()) return;
    AnimationState* next = GetNextState();
    if (!next) return;
    // Compares names, not pointers, so an override that replaces the definition of the running
    // state does not restart it.
    if (!CurrentState || next->name != CurrentState->name) {
        SetCurrentState(next->name);
        if (!CurrentState) return;
    }
    CurrentState->Update();
    // A complete state is held while its play condition is met, and otherwise yields to the last
    // state of the stack. If it is itself that last state, it starts again from its first block.
    if (CurrentState->IsComplete() && !IsConditionMet(CurrentState->playCondition) && DefaultStateStack.back())
        SetCurrentState(DefaultStateStack.back()->name);
}

// Walks from the highest priority down and stops at the running state without testing its
// condition. With the stack Hurt, Walk, Idle and Walk running, only Hurt can take over; Walk stays
// even when its condition has turned false, until StateUpdate sees it complete.
AnimationState* AnimationStateMaster::GetNextState() {
    for (std::size_t i = 0; i < DefaultStateStack.size(); ++i) {
        if (!DefaultStateStack[i]) continue;
        // The definition in force; a name missing from the active states is reported
        // (and the active states rebuilt) by GetState.
        AnimationState* state = i < activeInStackOrder.size() ? activeInStackOrder[i] : nullptr;
        if (!state) state = GetState(DefaultStateStack[i]->name);
        if (!state) continue;
        if (CurrentState && (state == CurrentState.get() || state->name == CurrentState->name)) return state;
        if (IsConditionMet(state->playCondition)) return state;
    }
    // Nothing runs and no condition is met, so the last state is the fallback. It may be null,
    // which StateUpdate checks.
    return DefaultStateStack.back().get();
}

// Asking for the name already running restarts that state. An unknown name leaves no current
// state, as the old one has been stopped by then.
void AnimationStateMaster::SetCurrentState(std::string_view stateName) {
    if (CurrentState && CurrentState->CurrentBlock()) CurrentState->CurrentBlock()->StopAnimation();
    std::shared_ptr<AnimationState> found;
    // GetState gives a raw pointer, but CurrentState needs shared ownership to keep its definition
    // alive when an override replaces the map's entry.
    if (GetState(stateName)) found = ActiveStates.find(stateName)->second;
    CurrentState = std::move(found);
    if (CurrentState) CurrentState->Start(*this);
}

// Gives the first index of the name, or -1. For the stack Idle, Walk, Idle, the name Idle gives 0
// with unique false.
int AnimationStateMaster::stackIndexOf(std::string_view stateName, bool& unique) const {
    int index = -1;
    int count = 0;
    for (std::size_t i = 0; i < DefaultStateStack.size(); ++i) {
        if (DefaultStateStack[i] && DefaultStateStack[i]->name == stateName) {
            if (index < 0) index = static_cast<int>(i);
            ++count;
        }
    }
    unique = count == 1;
    return index;
}

void AnimationStateMaster::TriggerAnimationState(const std::string& stateName, bool force) {
    if (!CurrentState) return;
    bool currentUnique = false, requestedUnique = false;
    const int current = stackIndexOf(CurrentState->name, currentUnique);
    const int requested = stackIndexOf(stateName, requestedUnique);
    if (!requestedUnique) {
        world().log().error("Could not trigger animation '" + stateName +
                            "'! Animation could be missing from Animation State Master of " + gameObject().name() + ".");
        return;
    }
    // A lower index is a higher priority. With the current state at 1, a request for 2 is ignored
    // unless forced, while 0 or 1 starts at once, whatever its play condition says.
    if (!force && current < requested) return;
    SetCurrentState(stateName);
}

// ---- overrides -----------------------------------------------------------------------

void AnimationStateMaster::AssignOverrideHandler(AnimationStateOverrideHandler& overrideHandler,
                                                 const std::string& overrideKey) {
    if (!overrideHandlers) overrideHandlers.emplace();
    auto& handlers = *overrideHandlers;
    const auto it = std::find_if(handlers.begin(), handlers.end(), [&](const auto& e) { return e.first == overrideKey; });
    // The place matters because handlers are applied in list order and a later one wins over an
    // earlier one for the same state.
    if (it != handlers.end()) it->second = &overrideHandler;  // keeps the key's place
    else handlers.emplace_back(overrideKey, &overrideHandler);
    ApplyAnimationStateOverrides();
}

void AnimationStateMaster::AssignOverrideHandler(AnimationStateOverrideHandler& overrideHandler) {
    AssignOverrideHandler(overrideHandler, overrideHandler.Key());
}

void AnimationStateMaster::RemoveOverrideHandler(const std::string& overrideKey) {
    if (!overrideHandlers || overrideKey.empty()) {
        world().log().warning("Could not remove Override Handler " + overrideKey +
                              " as it does not exist in the assigned override handler list of the " + gameObject().name() +
                              " Animation State Handler!");
        return;
    }
    // A key that is not in the list erases nothing and gives no warning; the overrides are simply
    // applied again.
    std::erase_if(*overrideHandlers, [&](const auto& e) { return e.first == overrideKey; });
    ApplyAnimationStateOverrides();
}

void AnimationStateMaster::ApplyAnimationStateOverrides() {
    // Putting the stack's definitions back first undoes the overrides of removed handlers. Those
    // still assigned are then laid on top in order.
    OverrideAnimationActiveStates(DefaultStateStack);
    if (overrideHandlers)
        for (const auto& [key, handler] : *overrideHandlers)
            if (const AnimationStateOverrideHandler* h = handler.get()) OverrideAnimationActiveStates(h->StatesToOverride());
    refreshStackOrder();
}

void AnimationStateMaster::OverrideAnimationActiveStates(const std::vector<std::shared_ptr<AnimationState>>& animationStates) {
    for (const auto& state : animationStates) {
        if (!state) continue;
        const auto it = ActiveStates.find(state->name);
        // Overrides replace definitions by name and cannot add a state the stack does not have.
        if (it == ActiveStates.end()) {
            world().log().error("Could not override " + state->name + " Animation State for '" + gameObject().name() +
                                "' as the state does not exist in the Master Animation State Stack!");
            continue;
        }
        try {
            // The copy has its own progress, so it begins unstarted. If copying throws, the
            // previous definition stays in force.
            it->second = std::make_shared<AnimationState>(*state);
        } catch (const std::exception&) {
            world().log().error("Could not apply '" + state->name + "'animation state to Animation State Master on " +
                                gameObject().name() + "!");
        }
    }
}
