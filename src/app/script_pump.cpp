/*
 * Wraps device events and script playback in one pump, which withUiInput combines with the UI's
 * own handling. A failed click is only noted in the shared state, for the runner to check after
 * the frame.
 */
#include "app/script_pump.h"

#include "engine/ui/ui_system.h"
#include "platform/window.h"
#include "platform/world.h"

namespace fg::app {

std::string ScriptedInput::error() const {
    return "script: no UI button at object path '" + missingButton + "'";
}

std::function<void(Input&)> scriptedInput(World& world, ScriptPlayer& player, ScriptedInput& state,
                                          std::function<void(Input&)> device) {
    return withUiInput(world, [&world, &player, &state, device = std::move(device)](Input& input) {
        if (device) device(input);
        // Device events were already taken, so a window stays responsive after the script ends.
        if (player.finished()) return;
        player.fill(input);
        if (const ScriptStep* change = player.windowChange())
            if (WindowState* window = WindowState::of(world)) {
                if (change->focus) window->focused = *change->focus;
                if (change->minimised) window->minimised = *change->minimised;
            }
        const std::string* path = player.click();
        if (!path) return;
        // An unusable button takes the click as it takes a player's press: not at all.
        UiSystem* ui = world.system<UiSystem>();
        // Only the first missing path is kept, so the error names the click that failed first.
        if (!ui || ui->clickAt(*path) == UiSystem::ClickResult::NoButton)
            if (state.missingButton.empty()) state.missingButton = *path;
    });
}

}  // namespace fg::app
