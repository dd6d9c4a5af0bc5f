/*
 * Joins two sources for the dump: the SaveManager's catalogue gives the kinds and their order, and
 * FishCollection gives the catches and best worth, looked up by fish name.
 */
#include "app/collection_state_dump.h"

#include "collection/collection_screen.h"
#include "collection/fish_collection.h"
#include "platform/world.h"
#include "state/save_manager.h"

namespace fg::app {

void addCollectionState(World& world, Json& dump) {
    const SaveManager* catalogue = SaveManager::instance.get();
    if (!catalogue) {
        dump["collection"] = nullptr;
        return;
    }
    Json fish = Json::array();
    for (const auto& kind : catalogue->fishItems) {
        // Empty catalogue slots are skipped, so "kinds" below counts the entries written, not the
        // size of fishItems.
        if (!kind) continue;
        const std::optional<std::int32_t> best = FishCollection::Best(kind->fishName);
        fish.push_back({{"fishName", kind->fishName},
                        {"caught", FishCollection::Caught(kind->fishName)},
                        {"best", best ? Json(*best) : Json(nullptr)}});
    }
    const CollectionScreen* screen = world.findObjectOfType<CollectionScreen>();
    // Braced lists are evaluated left to right, so fish.size() is read before the last pair moves
    // the array away.
    dump["collection"] = {{"kinds", fish.size()},
                          {"caught", FishCollection::KindsCaught(catalogue->fishItems)},
                          {"screenOpen", screen && screen->isOpen()},
                          {"fish", std::move(fish)}};
}

}  // namespace fg::app
