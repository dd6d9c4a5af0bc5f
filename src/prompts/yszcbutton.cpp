/*
 * Both button targets go through showPanel, which reports an unset panel. The per-frame Escape
 * test checks the panel itself first, so an unset one does not log every frame.
 */
#include "prompts/yszcbutton.h"

#include "platform/input.h"
#include "platform/world.h"

void yszcbutton::closeyszc() { showPanel(false); }

void yszcbutton::yesyszc() { showPanel(true); }

void yszcbutton::onUpdate() {
    if (yszc && yszc->activeInHierarchy() && world().input().pressed(fg::Key::Escape)) closeyszc();
}

void yszcbutton::showPanel(bool shown) {
    if (!yszc) {
        world().log().error("yszcbutton on '" + gameObject().name() + "': yszc (the panel to show and hide) is not set");
        return;
    }
    yszc->setActive(shown);
}
