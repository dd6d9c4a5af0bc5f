/*
 * Flips the display's own active flag on a key press, if a display is set.
 */
#include "scaling/tuning_display_toggle.h"

#include "platform/world.h"

void TuningDisplayToggle::onUpdate() {
    if (!world().input().pressed(key)) return;
    if (fg::GameObject* shown = display.get()) shown->setActive(!shown->activeSelf());
}
