#include "shop/shop_manager.h"

#include "platform/world.h"
#include "services/surviving_instance.h"
#include "state/float_text.h"
#include "state/player_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

PlayerStats& stats() {
    PlayerStats* s = PlayerStats::Instance.get();
    if (!s) throw std::runtime_error("ShopManager: there is no PlayerStats in the game");
    return *s;
}

// Step 1 of a press: buy the current entry. An error while reading or buying it is
// swallowed, and the press then reports a failed attempt with no item.
template <class Available, class Buy>
bool tryBuy(Available available, Buy buy) {
    if (!available()) return false;
    try {
        buy();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ShopManager::onCreate() {
    if (!claimSurvivingInstance(*this, Instance)) return;
}

void ShopManager::onUpdate() {
    const fg::Input& input = world().input();
    if (input.pressed(fg::Key::J)) OnHookUpgradeButtonPressed();
    if (input.pressed(fg::Key::K)) OnRodUpgradeButtonPressed();
    if (input.pressed(fg::Key::L)) OnKnifeUpgradeButtonPressed();
}

void ShopManager::OnHookUpgradeButtonPressed() {
    if (tryBuy([&] { return IsHookUpgradeAvailable(); }, [&] { BuyHookUpgrade(GetCurrentHookUpgrade()); })) return;
    PromptPurchaseFailed(nullptr);
}

void ShopManager::OnRodUpgradeButtonPressed() {
    if (tryBuy([&] { return IsRodUpgradeAvailable(); }, [&] { BuyRodUpgrade(GetCurrentRodUpgrade()); })) return;
    PromptPurchaseFailed(nullptr);
}

void ShopManager::OnKnifeUpgradeButtonPressed() {
    if (tryBuy([&] { return IsKnifeUpgradeAvailable(); }, [&] { BuyKnifeUpgrade(GetCurrentKnifeUpgrade()); })) return;
    PromptPurchaseFailed(nullptr);
}

void ShopManager::BuyHookUpgrade(HookUpgrade upgrade) {
    buy(upgrade.hook, upgrade.cost, &PlayerStats::EquipHookUpgrade, currentHookUpgradeIndex);
}

void ShopManager::BuyRodUpgrade(RodUpgrade upgrade) {
    buy(upgrade.rod, upgrade.cost, &PlayerStats::EquipRodUpgrade, currentRodUpgradeIndex);
}

void ShopManager::BuyKnifeUpgrade(KnifeUpgrade upgrade) {
    buy(upgrade.knife, upgrade.cost, &PlayerStats::EquipKnifeUpgrade, currentKnifeUpgradeIndex);
}

template <class Entry>
void ShopManager::buy(const std::shared_ptr<Entry>& item, float cost, void (PlayerStats::*equip)(std::shared_ptr<Entry>),
                      std::int32_t& trackIndex) {
    if (!IsFundsAvailable(cost)) {
        PromptPurchaseFailed(item.get());
        return;
    }
    stats().RemoveFunds(cost);
    (stats().*equip)(item);
    trackIndex += 1;
    PromptPurchaseSuccessful(item.get());
}

float ShopManager::progress(std::int32_t index, std::size_t length) {
    if (length == 0) return 1.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(length), 0.0f, 1.0f);
}

bool ShopManager::IsFundsAvailable(float cost) const { return cost <= stats().Money; }

void ShopManager::PromptPurchaseSuccessful(Item* purchasedItem) { prompt("Successful", purchasedItem, PurchaseSuccessful); }

void ShopManager::PromptPurchaseFailed(Item* purchasedItem) { prompt("Failed", purchasedItem, PurchaseFailed); }

void ShopManager::prompt(const char* outcome, Item* item, const ItemEvent& event) {
    const std::string itemPart = item ? "of " + item->ToString() + " " : std::string();
    world().log().message(fmt::format("Purchase {0}{1}! | Player Balance: ${2}", itemPart, outcome, FloatToText(stats().Money)));
    event.invoke(item);
}
