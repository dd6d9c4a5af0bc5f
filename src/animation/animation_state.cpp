/*
 * Runs a state's blocks one after another, one Update a frame. Start rewinds to the first block
 * and gives blocks without a handler the master's default; Update then starts, continues or leaves
 * the block at currentExecutionIndex until the last one is over. The blocks carry their own
 * countdown, which copies of the state share.
 */
#include "animation/animation_state.h"

#include "animation/animation_state_master.h"
#include "platform/game_object.h"
#include "platform/world.h"

AnimationState::AnimationState(const AnimationState& state)
    : name(state.name),
      playCondition(state.playCondition),
      blockExecutionOrder(state.blockExecutionOrder),
      stateMaster(state.stateMaster) {}

void AnimationState::Start(AnimationStateMaster& master) {
    // With no current block the next Update takes its start branch, even if the first block was
    // the one running.
    currentBlock = nullptr;
    if (blockExecutionOrder.empty()) {
        isComplete = true;
        return;
    }
    currentExecutionIndex = 0;
    isComplete = false;
    stateMaster = &master;
    PopulateDefaultExecutionBlockAnimationHandlers(master.defaultAnimationHandler());
}

void AnimationState::PopulateDefaultExecutionBlockAnimationHandlers(AnimationHandler* defaultAnimationHandler) {
    // Fills only empty references, and for good: a later Start under another master keeps the
    // first default.
    for (const auto& block : blockExecutionOrder)
        if (block && !block->animationHandler) block->animationHandler = defaultAnimationHandler;
}

void AnimationState::stopCurrentBlock() {
    if (currentBlock) currentBlock->StopAnimation();
}

void AnimationState::Update() {
    if (isComplete) return;
    if (blockExecutionOrder.empty() || !stateMaster) {
        currentBlock = nullptr;
        isComplete = true;
        return;
    }
    AnimationStateMaster& master = *stateMaster;
    AnimationStateBlock* item = blockExecutionOrder[static_cast<std::size_t>(currentExecutionIndex)].get();
    // Needed besides the countdown: if stopping throws too, the time left may still be above zero,
    // and the state would stay on the broken block.
    bool failed = false;
    // The one place where a missing clip or handler, or a handler's error, is caught: the
    // block is given up and the state goes on with the next one.
    try {
        if (!item) throw std::runtime_error("empty block");
        const float dt = master.world().time().deltaTime;
        if (currentBlock && (currentBlock == item || currentBlock->name() == item->name())) {
            currentBlock->Update(dt);
        } else {
            // Stop before start: both blocks may use the same handler, and stopping it afterwards
            // would end the new animation.
            stopCurrentBlock();
            item->StartAnimation();
            currentBlock = item;
            item->Update(dt);
        }
    } catch (...) {
        failed = true;
        master.world().log().error("An Animation or Animation Handler is Missing from an Execution Block in '" + name +
                                   "' Animation State!");
        try {
            stopCurrentBlock();
        } catch (...) {
            // Already reported above; the block is over either way.
        }
    }
    // Stays while time is left and no interrupt is met. A length of -1, from an unknown name,
    // falls through in the block's first frame.
    if (!failed && currentBlock && currentBlock->timeTillComplete > 0.0f &&
        !master.IsConditionMet(currentBlock->interruptCondition))
        return;
    if (currentExecutionIndex + 1 < static_cast<int>(blockExecutionOrder.size())) {
        ++currentExecutionIndex;  // the next block starts in the next frame
        return;
    }
    stopCurrentBlock();
    currentBlock = nullptr;
    isComplete = true;
}

void AnimationState::Stop() { stopCurrentBlock(); }
