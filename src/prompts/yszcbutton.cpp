#include "prompts/yszcbutton.h"

#include "platform/world.h"

void yszcbutton::closeyszc() { showPanel(false); }

void yszcbutton::yesyszc() { showPanel(true); }

void yszcbutton::showPanel(bool shown) {
    if (!yszc) {
        world().log().error("yszcbutton on '" + gameObject().name() + "': yszc (the panel to show and hide) is not set");
        return;
    }
    yszc->setActive(shown);
}
