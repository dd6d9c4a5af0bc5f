#pragma once
// Test-scene glue until the deck and its menus exist: puts the launcher into Idle as the
// main menu's start button would, and fires it on E as the fishing zone would (refused
// while the unscaled list is full), lowering the sea loop's pitch as fishing begins.
#include "fishing/hook_launcher.h"
#include "platform/component.h"
#include "platform/object.h"

class FishingTestDriver : public fg::Component {
public:
    fg::Ref<HookLauncher> launcher;  // editor-set

    void onUpdate() override;
};
