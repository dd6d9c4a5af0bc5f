/*
 * Opens the confirm dialog on request. The start finds the scene manager and the inventory once,
 * and each press passes both on through ConfirmDoneUI::Initialize, so the dialog does not look
 * them up itself.
 */
#include "scaling/done_scaling_button.h"

#include "platform/world.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/knife_movement.h"
#include "scaling/scaling_scene_manager.h"
#include "state/player_inventory.h"

void DoneScalingButton::onStart() {
    sceneManager = world().findObjectOfType<ScalingSceneManager>();
    playerInventory = PlayerInventory::Instance.get();
}

void DoneScalingButton::OnDoneButtonClick() {
    world().log().message("Done button clicked!");
    if (!confirmUIPrefab) {
        world().log().error("DoneScalingButton on '" + gameObject().name() + "': confirmUIPrefab is not set");
        return;
    }
    // The copy must be renamed: KnifeMovement::onUpdate searches for that exact name each frame
    // and holds the knife still while it finds it.
    fg::GameObject* dialog = world().instantiate(*confirmUIPrefab, transform().parent());
    // The knife looks for the open dialog by this name.
    dialog->setName(KnifeMovement::kConfirmDialogName);
    if (ConfirmDoneUI* confirm = dialog->getComponent<ConfirmDoneUI>())
        confirm->Initialize(sceneManager.get(), playerInventory.get(), hubScene);
    else
        world().log().warning("ConfirmDoneUI script not found on the instantiated ConfirmUI prefab.");
}
