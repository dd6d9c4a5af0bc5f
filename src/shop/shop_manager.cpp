/*
 * Sells the next entry of three upgrade tracks and reports how each attempt ended. A key or button
 * press goes through tryBuy to the matching Buy method, and all three of those share the buy
 * template, which checks the money, pays, equips and moves the track's index on. Refusals play a
 * sound and send a tip through the EventCenter, while PurchaseSuccessful and PurchaseFailed tell
 * listeners the outcome. Money and equipment live in PlayerStats, which must exist before anything
 * is bought.
 */
#include "shop/shop_manager.h"

#include "localization/translate_or.h"
#include "platform/world.h"
#include "services/audio_manager.h"
#include "services/event_center.h"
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
    // True means the press was dealt with, not that something was bought: buy() also returns
    // normally after refusing for lack of money, having sent its own tip and failure event. The
    // caller must not report a second failure then.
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
    // Keys pressed in the same frame are handled in the order hook, rod, knife, and each purchase
    // leaves less for the next. With 100 money, a hook for 80 and a rod for 50, the hook is bought
    // and the rod is refused with 30 missing.
    const bool hook = input.pressed(fg::Key::J), rod = input.pressed(fg::Key::K), knife = input.pressed(fg::Key::L);
    if (hook) OnHookUpgradeButtonPressed();
    if (rod) OnRodUpgradeButtonPressed();
    if (knife) OnKnifeUpgradeButtonPressed();
    if (!hook && !rod && !knife) return;
    // A key purchase is shown and stored at once, as a press of the shop's buttons is:
    // quitting right after must not lose it.
    if (PlayerStats* s = PlayerStats::Instance.get()) s->Save();
    EventCenter::Instance().TriggerEventListener("刷新商店");
}

void ShopManager::OnHookUpgradeButtonPressed() {
    // Falls through only when the track is fully bought, which adds a tip, or when buying threw,
    // which gives the failure event without one.
    if (tryBuy([&] { return IsHookUpgradeAvailable(); }, [&] { BuyHookUpgrade(GetCurrentHookUpgrade()); })) return;
    if (IsHookMaxUpgraded()) refuseMaxed("hook");
    PromptPurchaseFailed(nullptr);
}

void ShopManager::OnRodUpgradeButtonPressed() {
    if (tryBuy([&] { return IsRodUpgradeAvailable(); }, [&] { BuyRodUpgrade(GetCurrentRodUpgrade()); })) return;
    if (IsRodMaxUpgraded()) refuseMaxed("rod");
    PromptPurchaseFailed(nullptr);
}

void ShopManager::OnKnifeUpgradeButtonPressed() {
    if (tryBuy([&] { return IsKnifeUpgradeAvailable(); }, [&] { BuyKnifeUpgrade(GetCurrentKnifeUpgrade()); })) return;
    if (IsKnifeMaxUpgraded()) refuseMaxed("knife");
    PromptPurchaseFailed(nullptr);
}

std::string ShopManager::ShortOfMoneyTip(const Item* item, float cost, float money) {
    const std::string name = item ? TranslateOr(item->DisplayName, item->DisplayName) : std::string();
    const std::string format = TranslateOr("tip.shop.money", "金币不足：{0}需要 ${1}，还差 ${2}");
    try {
        // The format is known only at run time, hence fmt::runtime and the catch. A cost of 50
        // with 35 in hand leaves 15 missing; the lower limit of 0 keeps a negative amount out of
        // the tip.
        return fmt::format(fmt::runtime(format), name, FloatToText(cost), FloatToText(std::max(0.0f, cost - money)));
    } catch (const fmt::format_error&) {
        return format;  // a translation with broken placeholders still says something
    }
}

std::string ShopManager::TrackMaxedTip(const std::string& track) {
    if (track == "hook") return TranslateOr("tip.shop.max.hook", "鱼钩已经是最好的了");
    if (track == "rod") return TranslateOr("tip.shop.max.rod", "鱼竿已经是最好的了");
    // Any track name other than "hook" and "rod" ends up here.
    return TranslateOr("tip.shop.max.knife", "刀具已经是最好的了");
}

void ShopManager::refuseMaxed(const char* track) { refuse(TrackMaxedTip(track)); }

void ShopManager::refuse(const std::string& tip) {
    AudioManager::PlayOneShot(refuseSound, transform().position());
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本", tip);
}

// The entry is taken by value, so the item that buy refers to stays alive while the index moves on
// and listeners run.
void ShopManager::BuyHookUpgrade(HookUpgrade upgrade) {
    buy(upgrade.hook, upgrade.cost, &PlayerStats::EquipHookUpgrade, currentHookUpgradeIndex);
}

void ShopManager::BuyRodUpgrade(RodUpgrade upgrade) {
    buy(upgrade.rod, upgrade.cost, &PlayerStats::EquipRodUpgrade, currentRodUpgradeIndex);
}

void ShopManager::BuyKnifeUpgrade(KnifeUpgrade upgrade) {
    buy(upgrade.knife, upgrade.cost, &PlayerStats::EquipKnifeUpgrade, currentKnifeUpgradeIndex);
}

// The index advances by one whichever entry was passed in, so callers should pass the track's
// current one. The event comes last, when listeners already see the reduced money, the new
// equipment and the next offer.
template <class Entry>
void ShopManager::buy(const std::shared_ptr<Entry>& item, float cost, void (PlayerStats::*equip)(std::shared_ptr<Entry>),
                      std::int32_t& trackIndex) {
    if (!IsFundsAvailable(cost)) {
        refuse(ShortOfMoneyTip(item.get(), cost, stats().Money));
        PromptPurchaseFailed(item.get());
        return;
    }
    stats().RemoveFunds(cost);
    (stats().*equip)(item);
    trackIndex += 1;
    AudioManager::PlayOneShot(purchaseSound, transform().position());
    PromptPurchaseSuccessful(item.get());
}

float ShopManager::progress(std::int32_t index, std::size_t length) {
    // Avoids dividing by zero. Otherwise index 2 of 5 entries gives 0.4, and an index outside the
    // track is held to 0 or 1.
    if (length == 0) return 1.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(length), 0.0f, 1.0f);
}

bool ShopManager::IsFundsAvailable(float cost) const { return cost <= stats().Money; }

void ShopManager::PromptPurchaseSuccessful(Item* purchasedItem) { prompt("Successful", purchasedItem, PurchaseSuccessful); }

void ShopManager::PromptPurchaseFailed(Item* purchasedItem) { prompt("Failed", purchasedItem, PurchaseFailed); }

void ShopManager::prompt(const char* outcome, Item* item, const ItemEvent& event) {
    // The item part brings its own trailing space, so a purchase without an item still reads
    // "Purchase Failed!" with single spacing.
    const std::string itemPart = item ? "of " + item->ToString() + " " : std::string();
    world().log().message(fmt::format("Purchase {0}{1}! | Player Balance: ${2}", itemPart, outcome, FloatToText(stats().Money)));
    event.invoke(item);
}
