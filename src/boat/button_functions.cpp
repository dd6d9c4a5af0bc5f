/*
 * Turns menu button presses into calls on the world: load a scene, log a line, request the end.
 */
#include "boat/button_functions.h"

#include "platform/world.h"

void ButtonFunctions::TransitionToScene(const std::string& sceneName) { world().loadScene(sceneName); }

void ButtonFunctions::PrintMessage() { world().log().message("Button Pressed!"); }

void ButtonFunctions::QuitGame() {
    world().log().message("Quitting Game...");
    world().requestQuit();
}
