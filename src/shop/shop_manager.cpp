/*
 * Sells the hook, rod and knife upgrades, each from its own track with an index of the current
 * entry. A key press goes through keyPress(), which asks first and buys on a second press; it then
 * joins the path of the shop's buttons, where the handlers call tryBuy() and the Buy functions end
 * in the shared buy(). A purchase changes PlayerStats, advances the index and tells listeners
 * through PurchaseSuccessful, while a refusal ends in PurchaseFailed. Money and equipment live in
 * PlayerStats, whose instance must exist for a sale.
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
    if (!available()) return false;
    try {
        // The shared buy() also returns normally when money is short, having given its own
        // refusal, so true means the press was dealt with, not that something was bought.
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
    if (asked_) {
        // Counted in unscaled time, so the question runs out whatever the time scale. This is done
        // before the keys are read: a press in the frame it expires asks anew.
        asked_->secondsLeft -= world().time().unscaledDeltaTime;
        if (asked_->secondsLeft <= 0.0f) asked_.reset();
    }
    // Three separate calls, not one chain of ||, which would stop at the first true and miss
    // another key pressed in the same frame.
    const bool hook = keyPress(Track::Hook, fg::Key::J, "J");
    const bool rod = keyPress(Track::Rod, fg::Key::K, "K");
    const bool knife = keyPress(Track::Knife, fg::Key::L, "L");
    if (!hook && !rod && !knife) return;
    // A key purchase is shown and stored at once, as a press of the shop's buttons is:
    // quitting right after must not lose it.
    if (PlayerStats* s = PlayerStats::Instance.get()) s->Save();
    EventCenter::Instance().TriggerEventListener("刷新商店");
}

// Returns true when a press was carried out, bought or refused, and false when there was no press
// or it only raised the question, so onUpdate() saves and refreshes only after a real attempt.
bool ShopManager::keyPress(Track track, fg::Key key, const char* keyName) {
    if (!world().input().pressed(key)) return false;
    const std::optional<Offer> offer = affordableOffer(track);
    if (!offer) {
        // Nothing to ask about: the press is refused at once and says why.
        asked_.reset();
        press(track);
        return true;
    }
    // The second press counts only for the same track and entry. J, K, J with everything
    // affordable asks three times and buys nothing, as each question replaces the last.
    if (!asked_ || asked_->track != track || asked_->index != offer->index) {
        asked_ = Asked{track, offer->index, kConfirmSeconds};
        EventCenter::Instance().TriggerEventListener<std::string>("提示文本", ConfirmKeyTip(keyName, offer->item, offer->cost));
        return false;
    }
    asked_.reset();
    press(track);
    // A purchase moves the index on or leaves no affordable offer. The same offer still standing
    // means nothing was bought, so no tip claims it.
    if (const std::optional<Offer> after = affordableOffer(track); !after || after->index != offer->index)
        EventCenter::Instance().TriggerEventListener<std::string>("提示文本", BoughtTip(offer->item));
    return true;
}

// Empty for no available upgrade, too little money or an error alike; keyPress() then presses at
// once and the button's path sorts out which it was.
std::optional<ShopManager::Offer> ShopManager::affordableOffer(Track track) const {
    try {
        Offer offer;
        switch (track) {
            case Track::Hook: {
                if (!IsHookUpgradeAvailable()) return std::nullopt;
                const HookUpgrade u = GetCurrentHookUpgrade();
                offer = {u.hook.get(), u.cost, currentHookUpgradeIndex};
                break;
            }
            case Track::Rod: {
                if (!IsRodUpgradeAvailable()) return std::nullopt;
                const RodUpgrade u = GetCurrentRodUpgrade();
                offer = {u.rod.get(), u.cost, currentRodUpgradeIndex};
                break;
            }
            case Track::Knife: {
                if (!IsKnifeUpgradeAvailable()) return std::nullopt;
                const KnifeUpgrade u = GetCurrentKnifeUpgrade();
                offer = {u.knife.get(), u.cost, currentKnifeUpgradeIndex};
                break;
            }
        }
        if (!IsFundsAvailable(offer.cost)) return std::nullopt;
        return offer;
    } catch (const std::exception&) {
        return std::nullopt;  // the press itself reports it
    }
}

void ShopManager::press(Track track) {
    switch (track) {
        case Track::Hook: OnHookUpgradeButtonPressed(); break;
        case Track::Rod: OnRodUpgradeButtonPressed(); break;
        case Track::Knife: OnKnifeUpgradeButtonPressed(); break;
    }
}

std::string ShopManager::ConfirmKeyTip(const std::string& key, const Item* item, float cost) {
    const std::string name = item ? TranslateOr(item->DisplayName, item->DisplayName) : std::string();
    // The arguments are numbered, so a translation may reorder them: {0} key, {1} item, {2} cost.
    const std::string format = TranslateOr("tip.shop.confirm", "再按一次 {0}：花 {2} 买{1}");
    try {
        return fmt::format(fmt::runtime(format), key, name, FloatToText(cost));
    } catch (const fmt::format_error&) {
        return format;
    }
}

std::string ShopManager::BoughtTip(const Item* item) {
    const std::string name = item ? TranslateOr(item->DisplayName, item->DisplayName) : std::string();
    const std::string format = TranslateOr("tip.shop.bought", "买到了{0}");
    try {
        return fmt::format(fmt::runtime(format), name);
    } catch (const fmt::format_error&) {
        return format;
    }
}

void ShopManager::OnHookUpgradeButtonPressed() {
    if (tryBuy([&] { return IsHookUpgradeAvailable(); }, [&] { BuyHookUpgrade(GetCurrentHookUpgrade()); })) return;
    // A finished track adds a sound and a tip; an error while buying brings just the failed event.
    // Both pass no item.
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
        // Held at 0 or more: a cost of 50 with 30 in hand gives 20.
        return fmt::format(fmt::runtime(format), name, FloatToText(cost), FloatToText(std::max(0.0f, cost - money)));
    } catch (const fmt::format_error&) {
        return format;  // a translation with broken placeholders still says something
    }
}

std::string ShopManager::TrackMaxedTip(const std::string& track) {
    if (track == "hook") return TranslateOr("tip.shop.max.hook", "鱼钩已经是最好的了");
    if (track == "rod") return TranslateOr("tip.shop.max.rod", "鱼竿已经是最好的了");
    return TranslateOr("tip.shop.max.knife", "刀具已经是最好的了");
}

void ShopManager::refuseMaxed(const char* track) { refuse(TrackMaxedTip(track)); }

// Gives the sound and the tip only; the callers raise PurchaseFailed themselves.
void ShopManager::refuse(const std::string& tip) {
    AudioManager::PlayOneShot(refuseSound, transform().position());
    EventCenter::Instance().TriggerEventListener<std::string>("提示文本", tip);
}

void ShopManager::BuyHookUpgrade(HookUpgrade upgrade) {
    // The PlayerStats method and the index, passed by reference, are what tie the shared buy() to
    // this track.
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
        refuse(ShortOfMoneyTip(item.get(), cost, stats().Money));
        PromptPurchaseFailed(item.get());
        return;
    }
    // Money, equipment and index change before the prompt, so the logged balance and listeners
    // such as a wired save see the finished purchase.
    stats().RemoveFunds(cost);
    (stats().*equip)(item);
    trackIndex += 1;
    AudioManager::PlayOneShot(purchaseSound, transform().position());
    PromptPurchaseSuccessful(item.get());
}

float ShopManager::progress(std::int32_t index, std::size_t length) {
    // An empty track counts as complete, which also avoids dividing by zero. Index 3 of 4 gives
    // 0.75.
    if (length == 0) return 1.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(length), 0.0f, 1.0f);
}

// Having exactly the price is enough.
bool ShopManager::IsFundsAvailable(float cost) const { return cost <= stats().Money; }

void ShopManager::PromptPurchaseSuccessful(Item* purchasedItem) { prompt("Successful", purchasedItem, PurchaseSuccessful); }

void ShopManager::PromptPurchaseFailed(Item* purchasedItem) { prompt("Failed", purchasedItem, PurchaseFailed); }

void ShopManager::prompt(const char* outcome, Item* item, const ItemEvent& event) {
    const std::string itemPart = item ? "of " + item->ToString() + " " : std::string();
    world().log().message(fmt::format("Purchase {0}{1}! | Player Balance: ${2}", itemPart, outcome, FloatToText(stats().Money)));
    event.invoke(item);
}
