/*
 * Publishes two shop components to the content registry under string names, pairing each name with
 * a member pointer. The compiler checks the pointers but not the text, so renaming a member leaves
 * its registered name unchanged, and content that uses a name must change together with it.
 */
#include "shop/shop_types.h"

#include "platform/content.h"
#include "shop/inventory_ui.h"
#include "shop/shop_manager.h"

void registerShopTypes(fg::ContentRegistry& registry) {
    registry.component<ShopManager>("ShopManager")
        .field("HookUpgrades", &ShopManager::HookUpgrades)
        .field("RodUpgrades", &ShopManager::RodUpgrades)
        .field("KnifeUpgrades", &ShopManager::KnifeUpgrades)
        .field("currentHookUpgradeIndex", &ShopManager::currentHookUpgradeIndex)
        .field("currentRodUpgradeIndex", &ShopManager::currentRodUpgradeIndex)
        .field("currentKnifeUpgradeIndex", &ShopManager::currentKnifeUpgradeIndex)
        .field("PurchaseSuccessful", &ShopManager::PurchaseSuccessful)
        .field("PurchaseFailed", &ShopManager::PurchaseFailed)
        .field("purchaseSound", &ShopManager::purchaseSound)
        .field("refuseSound", &ShopManager::refuseSound)
        .method<&ShopManager::OnHookUpgradeButtonPressed>("OnHookUpgradeButtonPressed")
        .method<&ShopManager::OnRodUpgradeButtonPressed>("OnRodUpgradeButtonPressed")
        .method<&ShopManager::OnKnifeUpgradeButtonPressed>("OnKnifeUpgradeButtonPressed");
    // Just this one field is registered; another member needs its own field call before the
    // registry can reach it by name.
    registry.component<InventoryUI>("InventoryUI").field("displayAllItems", &InventoryUI::displayAllItems);
}
