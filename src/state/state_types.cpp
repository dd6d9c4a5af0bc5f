/*
 * Describes the player-state records and components to the content registry, binding each field
 * name to the C++ member that holds its value. A base type is registered before the types that
 * inherit it, because their registrations need its ComponentType. Records come first, then the
 * saveable components, then the registry whose lists hold those records.
 */
#include "state/state_types.h"

#include "platform/content.h"
#include "state/customer.h"
#include "state/fish_item.h"
#include "state/item.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/save_manager.h"

void registerStateTypes(fg::ContentRegistry& registry) {
    registry.record<Item>("Item").field("DisplayName", &Item::DisplayName).field("DisplayImage", &Item::DisplayImage);
    // The lookup is by name, so Item has to be registered before this line. The three item kinds
    // below pass the result to inherit.
    const fg::ComponentType& item = registry.require("Item");
    registry.record<HookItem>("HookItem")
        .inherit<Item>(item)
        .field("damage", &HookItem::damage)
        .field("maxFishesHooked", &HookItem::maxFishesHooked)
        .field("hookProjectile", &HookItem::hookProjectile);
    registry.record<RodItem>("RodItem")
        .inherit<Item>(item)
        .field("maxDepthTime", &RodItem::maxDepthTime)
        .field("retractionSpeed", &RodItem::retractionSpeed)
        .field("hookMoveSpeed", &RodItem::hookMoveSpeed)
        .field("speed", &RodItem::speed)
        .field("lineLength", &RodItem::lineLength);
    // Here damage has a lower bound of 0, while the damage of HookItem above is registered without
    // one.
    registry.record<Knife>("Knife")
        .inherit<Item>(item)
        .field("knife_prefab", &Knife::knife_prefab)
        .field("maxSpeed", &Knife::maxSpeed)
        .field("damage", &Knife::damage, fg::AtLeast{0})
        .field("movementSound", &Knife::movementSound)
        .field("scrapeSound", &Knife::scrapeSound);
    // This record does not inherit Item. Its fishName is what PlayerInventory writes to the save,
    // so renaming a fish in the content leaves names saved earlier without a match.
    registry.record<FishItem>("FishItem")
        .field("fishName", &FishItem::fishName)
        .field("scaled", &FishItem::scaled)
        .field("sprite", &FishItem::sprite)
        .field("camSize", &FishItem::camSize)
        .field("scaleValue", &FishItem::scaleValue, fg::AtLeast{0})
        .field("scaleDurability", &FishItem::scaleDurability)
        .field("value", &FishItem::value, fg::AtLeast{0})
        .field("scalingPrefab", &FishItem::scalingPrefab)
        .field("helpText", &FishItem::helpText)
        .field("habitat", &FishItem::habitat)
        .field("depthMin", &FishItem::depthMin)
        .field("depthMax", &FishItem::depthMax)
        .field("toughness", &FishItem::toughness)
        .field("rare", &FishItem::rare);
    registry.record<Customer>("Customer")
        .field("customer_name", &Customer::customer_name)
        .field("customer_prefab", &Customer::customer_prefab)
        .field("hunger", &Customer::hunger, fg::AtLeast{0})
        .field("moneyToGive", &Customer::moneyToGive)
        .field("entrySound", &Customer::entrySound)
        .field("exitSound", &Customer::exitSound)
        .field("feeding", &Customer::feeding)
        .field("gearMin", &Customer::gearMin)
        .field("gearMax", &Customer::gearMax);

    // Save and Load are virtual, so a call through these base entries reaches the override in
    // PlayerStats or PlayerInventory.
    registry.component<SaveAbleComp>("SaveAbleComp")
        .field("saveId", &SaveAbleComp::saveId)
        .method<&SaveAbleComp::Save>("Save")
        .method<&SaveAbleComp::Load>("Load");
    const fg::ComponentType& saveable = registry.require("SaveAbleComp");
    // Money is not a field: Load takes it from the preference store, or starts it at 10 when
    // nothing is stored.
    registry.component<PlayerStats>("PlayerStats")
        .inherit<SaveAbleComp>(saveable)
        .field("currentHook", &PlayerStats::currentHook)
        .field("currentRod", &PlayerStats::currentRod)
        .field("currentKnife", &PlayerStats::currentKnife)
        .field("bao", &PlayerStats::bao);
    registry.component<PlayerInventory>("PlayerInventory")
        .inherit<SaveAbleComp>(saveable)
        .field("maxFishInInventory", &PlayerInventory::maxFishInInventory)
        .field("bao", &PlayerInventory::bao);
    // PlayerStats::Load searches the hook, knife and rod lists by asset name, so its starting
    // items, such as "Lure" in hookItems, must be listed to be found.
    registry.component<SaveManager>("SaveManager")
        .field("fishItems", &SaveManager::fishItems)
        .field("hookItems", &SaveManager::hookItems)
        .field("knifeItems", &SaveManager::knifeItems)
        .field("rodItems", &SaveManager::rodItems);
}
