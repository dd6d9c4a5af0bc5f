/*
 * Builds the handlers' shared warning text and resolves a group entry's handler, throwing when
 * there is none.
 */
#include "animation/animation_handler.h"

#include <stdexcept>

std::string unknownAnimationWarning(std::string_view name, std::string_view where) {
    std::string text = "[EntityAnimationHandler] Animation \"";
    text += name;
    text += "\" does not exist in ";
    text += where;
    return text;
}

AnimationHandler& entryHandler(const AnimationGroupEntry& entry) {
    AnimationHandler* handler = entry.animationHandler.get();
    // The throw ends a caller's loop over the group at this entry.
    if (!handler) throw std::runtime_error("the group entry '" + entry.animationName + "' has no animation handler");
    return *handler;
}
