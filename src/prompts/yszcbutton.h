#pragma once
// Opens and closes one panel (the privacy notice) from two buttons; Escape closes it too.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class yszcbutton : public fg::Component {
public:
    fg::Ref<fg::GameObject> yszc;   // editor-set: the panel shown and hidden
    fg::Ref<fg::GameObject> tishi;  // editor-set; nothing uses it

    // Button targets. Without a panel they log an error and do nothing.
    void closeyszc();  // hides the panel
    void yesyszc();    // shows the panel

    // Escape while the panel shows closes it.
    void onUpdate() override;

private:
    void showPanel(bool shown);
};
