#pragma once
// The scrape of the fish being scaled, carried over a reload of the scaling scene (a change
// of language loads it again): which scales are off, which cracked, the wear of the rest and
// the value collected. It lives on a surviving object of its own; the reloaded scene's
// manager takes it when it starts with the same fish, and any other scene drops it.
#include "platform/component.h"
#include "state/fish_item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KeptScrape : public fg::Component {
public:
    struct Scale {
        bool poppedOff = false;
        bool cracked = false;
        std::int32_t durability = 0;
    };

    std::shared_ptr<FishItem> fish;
    std::int32_t totalValue = 0;
    std::vector<Scale> scales;  // in the order of the body's "scales" children
    std::string keptIn;         // the scene it was kept in

    void onUpdate() override;
};
