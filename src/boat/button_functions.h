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
    // Logs "Quitting Game...". The engine offers game code no way to end the run yet,
    // so the desktop build goes on until its window is closed.
    void QuitGame();
};
