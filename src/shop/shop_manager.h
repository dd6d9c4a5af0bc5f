#pragma once
// The shop's three upgrade tracks (hooks, rods, knives), bought strictly in list order.
// Each index is the entry offered next (the list's length once all are bought); the
// indices are not saved but rebuilt from the equipment when the player's state loads.
// One instance survives scene loads. J, K and L buy the next hook, rod and knife (the
// shop's cards from left to right). A key purchase asks first: the first press names the
// offer and its price in a tip ("L again: Pocket Knife for 40"), a second press of the same
// key within kConfirmSeconds buys it and says what was bought; a press that cannot buy
// (too little money, a track bought out) is refused at once. A key purchase is saved at
// once and redraws an open shop ("刷新商店"). A purchase rings; a refused one buzzes low
// and raises a tip ("提示文本") in the player's language saying what is missing.
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/object.h"
#include "shop/item_event.h"
#include "state/upgrades.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerStats;

class ShopManager : public fg::Component {
public:
    static inline fg::Ref<ShopManager> Instance;
    static constexpr float kConfirmSeconds = 3.0f;  // real time a key purchase waits for its second press

    std::vector<HookUpgrade> HookUpgrades;    // cheapest first, as authored
    std::vector<RodUpgrade> RodUpgrades;
    std::vector<KnifeUpgrade> KnifeUpgrades;
    std::int32_t currentHookUpgradeIndex = 0;
    std::int32_t currentRodUpgradeIndex = 0;
    std::int32_t currentKnifeUpgradeIndex = 0;

    ItemEvent PurchaseSuccessful;  // after every successful purchase, with the item bought
    ItemEvent PurchaseFailed;      // after every failed attempt, with its item or none
    std::shared_ptr<fg::AudioClip> purchaseSound;  // editor-set: a purchase rings
    std::shared_ptr<fg::AudioClip> refuseSound;    // editor-set: a refused one buzzes

    // Tries to buy the track's next entry; a fully bought track (or an error while
    // buying, which is swallowed) reports a failed attempt with no item.
    void OnHookUpgradeButtonPressed();
    void OnRodUpgradeButtonPressed();
    void OnKnifeUpgradeButtonPressed();

    bool IsHookUpgradeAvailable() const { return currentHookUpgradeIndex < size(HookUpgrades); }
    bool IsRodUpgradeAvailable() const { return currentRodUpgradeIndex < size(RodUpgrades); }
    bool IsKnifeUpgradeAvailable() const { return currentKnifeUpgradeIndex < size(KnifeUpgrades); }
    bool IsHookMaxUpgraded() const { return currentHookUpgradeIndex >= size(HookUpgrades); }
    bool IsRodMaxUpgraded() const { return currentRodUpgradeIndex >= size(RodUpgrades); }
    bool IsKnifeMaxUpgraded() const { return currentKnifeUpgradeIndex >= size(KnifeUpgrades); }

    // The entry at the index. Throws std::out_of_range unless an upgrade is available.
    HookUpgrade GetCurrentHookUpgrade() const { return entry(HookUpgrades, currentHookUpgradeIndex); }
    RodUpgrade GetCurrentRodUpgrade() const { return entry(RodUpgrades, currentRodUpgradeIndex); }
    KnifeUpgrade GetCurrentKnifeUpgrade() const { return entry(KnifeUpgrades, currentKnifeUpgradeIndex); }

    // Not enough money: a failed attempt naming the item, nothing changes. Otherwise the
    // price is taken, the item equipped (neither saves), the index moves on.
    void BuyHookUpgrade(HookUpgrade upgrade);
    void BuyRodUpgrade(RodUpgrade upgrade);
    void BuyKnifeUpgrade(KnifeUpgrade upgrade);

    // index / length, limited to 0..1; 1 for a track with no entries.
    float GetHookUpgradeProgress() const { return progress(currentHookUpgradeIndex, HookUpgrades.size()); }
    float GetRodUpgradeProgress() const { return progress(currentRodUpgradeIndex, RodUpgrades.size()); }
    float GetKnifeUpgradeProgress() const { return progress(currentKnifeUpgradeIndex, KnifeUpgrades.size()); }

    // cost <= the player's Money.
    bool IsFundsAvailable(float cost) const;
    // Log "Purchase {of <item> }Successful! | Player Balance: $<money>" (or Failed!) and
    // raise the event.
    void PromptPurchaseSuccessful(Item* purchasedItem);
    void PromptPurchaseFailed(Item* purchasedItem);

    // The tips of a refused purchase, in the current language (Chinese when the text
    // table has no entry): the money still missing for `item`, or a track with nothing
    // left to buy ("hook", "rod" or "knife").
    static std::string ShortOfMoneyTip(const Item* item, float cost, float money);
    static std::string TrackMaxedTip(const std::string& track);
    // The question of a first key press, "L again: Pocket Knife for 40", and the answer
    // of the second, "Bought Pocket Knife", in the current language.
    static std::string ConfirmKeyTip(const std::string& key, const Item* item, float cost);
    static std::string BoughtTip(const Item* item);

    void onCreate() override;
    void onUpdate() override;

private:
    enum class Track { Hook, Rod, Knife };
    struct Offer {
        Item* item = nullptr;
        float cost = 0.0f;
        std::int32_t index = 0;
    };
    // One key press for `track`: asks, buys after asking, or refuses. True when the press
    // went to the shop (a purchase or a refusal), which is then saved and shown.
    bool keyPress(Track track, fg::Key key, const char* keyName);
    // The offer a key would buy now, when the player can pay for it.
    std::optional<Offer> affordableOffer(Track track) const;
    void press(Track track);

    // Pays for `item` and equips it, moving its track on; or says the money is short.
    template <class Entry>
    void buy(const std::shared_ptr<Entry>& item, float cost, void (PlayerStats::*equip)(std::shared_ptr<Entry>),
             std::int32_t& trackIndex);
    template <class U>
    static std::int32_t size(const std::vector<U>& track) { return static_cast<std::int32_t>(track.size()); }
    template <class U>
    static U entry(const std::vector<U>& track, std::int32_t index) {
        if (index < 0) throw std::out_of_range("shop track index " + std::to_string(index) + " is below 0");
        return track.at(static_cast<std::size_t>(index));
    }
    static float progress(std::int32_t index, std::size_t length);
    // A press that found nothing left to buy on `track`.
    void refuseMaxed(const char* track);
    void refuse(const std::string& tip);
    void prompt(const char* outcome, Item* item, const ItemEvent& event);

    struct Asked {
        Track track;
        std::int32_t index;  // the offer asked about; a new offer asks again
        float secondsLeft;
    };
    std::optional<Asked> asked_;
};
