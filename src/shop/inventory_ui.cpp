/*
 * Turns the player's money and fish lists into a short text, frame by frame while displayAllItems
 * is on. onStart looks up the two sources and the label once; onUpdate reads them and has Compose
 * build the text in a buffer kept between frames.
 */
#include "shop/inventory_ui.h"

#include "platform/game_object.h"
#include "platform/world.h"
#include "state/float_text.h"

#include <fmt/format.h>

#include <iterator>

void InventoryUI::onStart() {
    playerInventory = world().findObjectOfType<PlayerInventory>();
    playerStats = world().findObjectOfType<PlayerStats>();
    inventoryText = gameObject().getComponent<fg::Text>();
}

void InventoryUI::Compose(std::string& out, float money, std::size_t unscaled, std::size_t scaled,
                          std::int32_t capacity, std::int32_t nextFishValue) {
    out.clear();
    auto to = std::back_inserter(out);
    fmt::format_to(to, "Money: ${0}\n", FloatToText(money));
    // Both lists are measured against the same capacity: 3 unscaled and 2 scaled fish with room
    // for 10 give "3 / 10" here and "2 / 10" below.
    fmt::format_to(to, "Unscaled Fish: {0} / {1}\n", unscaled, capacity);
    fmt::format_to(to, "Scaled Fish: {0} / {1}", scaled, capacity);
    // The line break leads this line, so the three-line text ends without one.
    if (scaled > 0) fmt::format_to(to, "\nValue of Next Fish: {0}", nextFishValue);
}

void InventoryUI::onUpdate() {
    if (!displayAllItems) return;
    PlayerInventory* inventory = playerInventory.get();
    PlayerStats* stats = playerStats.get();
    fg::Text* label = inventoryText.get();
    if (!inventory || !stats || !label) {
        // One warning rather than an error every frame.
        if (!warned_)
            world().log().warning("InventoryUI on '" + gameObject().name() +
                                  "' needs a PlayerInventory and a PlayerStats in the game and a Text on its object");
        warned_ = true;
        return;
    }
    // GetTopFishValue is called even when no scaled fish waits, so it has to accept an empty list;
    // Compose then drops its result.
    Compose(composed_, stats->Money, inventory->unscaledFish.size(), inventory->scaledFish.size(),
            inventory->maxFishInInventory, inventory->GetTopFishValue());
    if (label->text() != composed_) label->setText(composed_);
}
