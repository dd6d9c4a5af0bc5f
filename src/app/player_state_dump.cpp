/*
 * Copies the player's money, equipment and fish lists into the dump, writing null for what is
 * missing so that the keys are present either way.
 */
#include "app/player_state_dump.h"

#include "state/float_text.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <cmath>
#include <string>

namespace fg::app {

namespace {

template <class R>
Json assetName(const std::shared_ptr<R>& record) {
    return record ? Json(record->name()) : Json(nullptr);
}

// An empty entry becomes null instead of being skipped, so a position in the array is the same
// position in the player's list.
Json fishList(const PlayerInventory::FishList& fish) {
    Json list = Json::array();
    for (const auto& f : fish) {
        if (f) list.push_back({{"fishName", f->fishName}, {"value", f->value}});
        else list.push_back(nullptr);
    }
    return list;
}

}  // namespace

// JSON cannot express an infinite or NaN number, so such money is dumped as null too. Stats and
// inventory are looked up separately: one may be absent while the other is still written.
void addPlayerState(Json& dump) {
    const PlayerStats* stats = PlayerStats::Instance.get();
    // Through the game's own text form, so 0.1 reads 0.1 rather than 0.10000000149.
    dump["money"] = stats && std::isfinite(stats->Money) ? Json(std::stod(FloatToText(stats->Money))) : Json(nullptr);
    dump["hook"] = stats ? assetName(stats->currentHook) : Json(nullptr);
    dump["rod"] = stats ? assetName(stats->currentRod) : Json(nullptr);
    dump["knife"] = stats ? assetName(stats->currentKnife) : Json(nullptr);
    const PlayerInventory* inventory = PlayerInventory::Instance.get();
    dump["unscaled"] = inventory ? fishList(inventory->unscaledFish) : Json(nullptr);
    dump["scaled"] = inventory ? fishList(inventory->scaledFish) : Json(nullptr);
}

}  // namespace fg::app
