#pragma once
// A tip for the scene that comes next: raised when the player's action also leaves the
// scene, whose tip box goes with it (a fish put back by Return from the scaling scene).
// Lives on a surviving object of its own; once another scene is active it raises the tip
// on "提示文本" and removes itself.
#include "platform/component.h"

#include <string>

class NextSceneTip : public fg::Component {
public:
    // Creates the carrier; `text` is shown as given (compose it in the player's language).
    static void Raise(fg::World& world, std::string text);

    std::string text;
    std::string raisedIn;  // the scene active when it was raised

    void onUpdate() override;
};
