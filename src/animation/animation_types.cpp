/*
 * Ties the names used in content to the component classes and their members, so that loaded data
 * can fill a handler's groups, an override handler's states or a master's stack. The names are
 * independent of the C++ identifiers: "concurrentAnimationGroups" fills animationGroups, and "Key"
 * fills key.
 */
#include "animation/animation_types.h"

#include "animation/animation_codecs.h"
#include "animation/circle_test_animation_state_master.h"
#include "animation/customer_animation_state_master.h"
#include "animation/entity_animation_handler.h"
#include "animation/player_animation_state_master.h"
#include "platform/content.h"

void registerAnimationTypes(fg::ContentRegistry& registry) {
    // Has no fields to set: it takes its animator from its own object at creation and reads the
    // clip lengths from there.
    registry.component<EntityAnimationHandler>("EntityAnimationHandler");
    registry.component<ConcurrentAnimationHandler>("ConcurrentAnimationHandler")
        .field("LiveTestingEnabled", &ConcurrentAnimationHandler::LiveTestingEnabled)
        .field("concurrentAnimationGroups", &ConcurrentAnimationHandler::animationGroups);
    registry.component<SequentialAnimationHandler>("SequentialAnimationHandler")
        .field("LiveTestingEnabled", &SequentialAnimationHandler::LiveTestingEnabled)
        .field("sequentialAnimationGroups", &SequentialAnimationHandler::animationGroups);
    registry.component<AnimationStateOverrideHandler>("AnimationStateOverrideHandler")
        .field("Key", &AnimationStateOverrideHandler::key)
        .field("StatesToOverride", &AnimationStateOverrideHandler::statesToOverride);
    // The abstract base is not registered itself, so each concrete master lists the inherited
    // stack again; without that field a master would have no states from content.
    registry.component<PlayerAnimationStateMaster>("PlayerAnimationStateMaster")
        .field("DefaultStateStack", &AnimationStateMaster::DefaultStateStack);
    registry.component<CustomerAnimationStateMaster>("CustomerAnimationStateMaster")
        .field("DefaultStateStack", &AnimationStateMaster::DefaultStateStack);
    registry.component<CircleTestAnimationStateMaster>("CircleTestAnimationStateMaster")
        .field("DefaultStateStack", &AnimationStateMaster::DefaultStateStack);
}
