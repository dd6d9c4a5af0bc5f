#pragma once
// The boat scene's main menu panel. Its start button puts the hook launcher into its
// idle state (so the character can walk), brings the sea music back to normal pitch and
// shows the in-game panel. When the boat scene is loaded again during play (after
// scaling), the menu steps aside by itself in its first frame.
#include "fishing/hook_launcher.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace fg {
class ContentRegistry;
}

class InGameButton;

class MainMenu : public fg::Component {
public:
    // True when the program starts; GameStart clears it. Nothing reads it.
    static inline bool firstStart = true;

    fg::Ref<fg::GameObject> startingPoint;  // camera target while the menu shows (editor-set)
    fg::Ref<InGameButton> inGameButton;     // the in-game panel (editor-set)

    // The start button.
    void GameStart();

    // Finds the launcher under the object tagged "PlayerBoat"; off the game, the camera
    // turns to startingPoint.
    void onStart() override;
    // Back in the boat scene during play: leave the menu at once.
    void onUpdate() override;

    ::HookLauncher* launcher() const { return hookLauncher.get(); }

private:
    // Everything the start button does but the placement.
    void enterGame();

    fg::Ref<::HookLauncher> hookLauncher;
};
