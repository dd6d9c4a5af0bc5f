#include "animation/entity_animation_handler.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <stdexcept>

void EntityAnimationHandler::onCreateHandler() {
    entityAnimator = getComponent<fg::Animator>();
    storeAnimationAllLengths();
}

std::string EntityAnimationHandler::controllerText() const {
    return hasController() ? entityAnimator->controller()->toString() : std::string("a missing controller");
}

bool EntityAnimationHandler::hasController() const {
    const fg::Animator* a = entityAnimator.get();
    return a && a->controller();
}

void EntityAnimationHandler::storeAnimationAllLengths() {
    // The map exists from here on even without a controller, so later calls find it empty and do
    // not read again. If two clips share a name, the first one's length is kept.
    allAnimationClipsToLength.emplace();
    if (!hasController()) return;
    for (const auto& clip : entityAnimator->controller()->clips)
        if (clip) allAnimationClipsToLength->emplace(clip->name(), clip->duration());
}

void EntityAnimationHandler::playAnimation(const std::string& animation) {
    if (!allAnimationClipsToLength) storeAnimationAllLengths();
    if (!hasController()) return;
    // The call of every frame for the clip already playing: it was found in the map when
    // it started, and the map does not change.
    if (!animation.empty() && animation == currentAnimation) {
        entityAnimator->setSpeed(1.0f);
        entityAnimator->play(animation);
        return;
    }
    if (!animation.empty() && !allAnimationClipsToLength->contains(animation)) {
        world().log().warning(unknownAnimationWarning(animation, controllerText() + "!"));
        return;
    }
    fg::Animator& a = *entityAnimator;
    a.setSpeed(1.0f);
    // A one-shot clip left at (or near) its end would "continue" there: started anew by
    // a block (a second tumble), it plays again from the beginning. Loops go on.
    const fg::AnimationClip* clip = a.currentClip();
    if (clip && !clip->loop && a.currentState() == animation)
        a.playFromStart(animation);
    else
        a.play(animation);
    if (currentAnimation != animation) currentAnimation = animation;
}

// Gives -1 when no lengths are known or the name is unknown. An empty name throws, but only if the
// map has entries; with an empty map it also gives -1.
float EntityAnimationHandler::getAnimationLength(const std::string& animation) {
    if (!allAnimationClipsToLength) storeAnimationAllLengths();
    const StringMap<float>& lengths = *allAnimationClipsToLength;
    if (lengths.empty()) return -1.0f;
    const auto it = lengths.find(animation);
    if (it != lengths.end()) return it->second;
    if (animation.empty()) throw std::out_of_range("no clip has an empty name");
    world().log().warning(unknownAnimationWarning(animation, controllerText() + "!"));
    return -1.0f;
}

void EntityAnimationHandler::pauseAnimator() {
    if (fg::Animator* a = entityAnimator.get()) a->setSpeed(0.0f);
}

void EntityAnimationHandler::resetCurrentAnimation() {
    if (fg::Animator* a = entityAnimator.get()) a->playFromStart(currentAnimation);
}

void EntityAnimationHandler::stopAllAnimations() {
    pauseAnimator();
    // Forgetting the name sends the next play of the same clip through the full check again.
    currentAnimation.clear();
}
