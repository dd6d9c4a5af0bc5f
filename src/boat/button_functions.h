#pragma once
// Small targets for menu buttons: change scene, print a line, quit.
#include "platform/component.h"

#include <string>

class ButtonFunctions : public fg::Component {
public:
    // Loads the named scene in place of the current one (at the end of the frame).
    void TransitionToScene(const std::string& sceneName);
    // Logs "Button Pressed!".
    void PrintMessage();
    // Logs "Quitting Game...", then asks the runner to end the game after this frame.
    void QuitGame();
};
