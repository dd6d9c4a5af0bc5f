#pragma once
// Writes the player's balance, how full both fish lists are and the value of the next
// fish to be served into the label on its own object, every frame. Changes nothing else.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <cstdint>
#include <string>

class InventoryUI : public fg::Component {
public:
    fg::Ref<PlayerInventory> playerInventory;  // found when the display starts
    fg::Ref<PlayerStats> playerStats;          // found when the display starts
    fg::Ref<fg::Text> inventoryText;           // the label on this object
    bool displayAllItems = true;               // while false the label is left alone

    void onStart() override;
    void onUpdate() override;

    // Writes into `out` the label's text for these values: three lines, and a fourth with
    // the next fish's value when a scaled fish waits.
    static void Compose(std::string& out, float money, std::size_t unscaled, std::size_t scaled,
                        std::int32_t capacity, std::int32_t nextFishValue);

private:
    std::string composed_;  // reused each frame, so a steady display allocates nothing
    bool warned_ = false;
};
