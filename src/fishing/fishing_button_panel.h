#pragma once
// What the launcher asks of the in-game panel: lock its buttons on every frame of a
// dive and unlock them when the dive ends. The boat's in-game panel implements it, so
// fishing does not depend on the boat's user interface.
#include "platform/component.h"

class FishingButtonPanel : public fg::Component {
public:
    // Panel shown, shop and exit locked, the shop closed.
    virtual void DisbaleFishingButton() = 0;
    // Shop and exit usable again.
    virtual void EnableFishingButton() = 0;
};
