#pragma once
// One named state of a state master: blocks played in order, and the play condition
// under which the state may take over (and is held once complete).
#include "animation/animation_state_block.h"
#include "animation/condition_name_value_pair.h"

#include <memory>
#include <string>
#include <vector>

class AnimationStateMaster;

class AnimationState {
public:
    std::string name;
    ConditionNameValuePair playCondition;
    // Shared with the copies made for overrides: a copy holds the same block objects.
    std::vector<std::shared_ptr<AnimationStateBlock>> blockExecutionOrder;

    AnimationState() = default;
    // The definition copy of an override: same name, a copy of the play condition, a new
    // list of the same blocks, the same master; not started.
    AnimationState(const AnimationState& state);
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateBlock* CurrentBlock() const { return currentBlock; }
    bool IsComplete() const { return isComplete; }

    // Restarts the state from its first block (which starts at the next Update).
    void Start(AnimationStateMaster& stateMaster);
    // One frame of the state. Errors of a block are caught and logged here, and the state
    // goes on with its next block.
    void Update();
    void Stop();

private:
    void PopulateDefaultExecutionBlockAnimationHandlers(AnimationHandler* defaultAnimationHandler);
    void stopCurrentBlock();

    int currentExecutionIndex = 0;
    AnimationStateMaster* stateMaster = nullptr;
    AnimationStateBlock* currentBlock = nullptr;
    bool isComplete = false;
};
