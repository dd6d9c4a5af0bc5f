#pragma once
// The Done button of the scaling scene: opens the confirm dialog (a copy of
// confirmUIPrefab named "ConfirmUI(Clone)", beside the button) and hands it the scene
// manager, the inventory and the boat scene. Each press opens another dialog.
#include "platform/component.h"
#include "platform/content.h"
#include "platform/object.h"

#include <memory>

class PlayerInventory;
class ScalingSceneManager;

class DoneScalingButton : public fg::Component {
public:
    std::shared_ptr<fg::Template> confirmUIPrefab;  // the dialog (editor-set)
    fg::Ref<ScalingSceneManager> sceneManager;
    fg::SceneRef hubScene;  // the boat scene (editor-set)
    fg::Ref<PlayerInventory> playerInventory;

    void OnDoneButtonClick();

    void onStart() override;
};
