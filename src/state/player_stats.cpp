#include "state/player_stats.h"

#include "platform/world.h"
#include "services/surviving_instance.h"
#include "shop/shop_manager.h"
#include "state/float_text.h"
#include "state/game_prefs.h"
#include "state/kept_aside.h"
#include "state/save_manager.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kMaxMoney = std::numeric_limits<float>::max();

// Money after a change, limited to [0, largest finite float]. A NaN amount changes nothing,
// and a NaN balance (a damaged save) becomes 0: a balance that compares false with every
// price would lock the player out of the shop for good.
float changedMoney(float money, float amount) {
    const float result = std::isnan(amount) ? money : money + amount;
    if (!(result > 0.0f)) return 0.0f;
    return result > kMaxMoney ? kMaxMoney : result;
}

template <class R>
std::shared_ptr<R> findByAssetName(const std::vector<std::shared_ptr<R>>& items, const std::string& name) {
    for (const std::shared_ptr<R>& item : items)
        if (item && item->name() == name) return item;
    return nullptr;
}

// The position after the last entry of `track` holding `item`; `index` unchanged when none.
template <class U, class R>
void indexAfter(const std::vector<U>& track, std::shared_ptr<R> U::*member, const std::shared_ptr<R>& item,
                std::int32_t& index) {
    for (std::size_t i = 0; i < track.size(); ++i)
        if (track[i].*member == item) index = static_cast<std::int32_t>(i + 1);
}

// A value of another kind reads as absent, so the starting value is used and the next save
// would replace it: keep it aside first and say so.
void keepIfOtherKind(const std::string& key, fg::PrefKind expected, fg::Log& log) {
    const fg::PreferenceStore* store = GamePrefs::BoundStore();
    if (!store) return;  // the read that follows names the missing binding
    const std::optional<fg::PrefKind> kind = store->kindOf(key);
    if (!kind || *kind == expected) return;
    const std::string aside = KeepAside(key, log);
    log.error("PlayerStats: the value under '" + key + "' is not " +
              (expected == fg::PrefKind::Float ? "a float" : "a name") + "; it was kept under '" + aside +
              "' and the starting value is used");
}

// The record named under `key`. A stored name the catalogue does not hold would leave the
// slot empty and the launcher without a rod or hook, so that name is kept aside and the
// starting item (`starting`, else the editor-set `current`) is used instead.
template <class R>
std::shared_ptr<R> storedItem(const std::vector<std::shared_ptr<R>>& items, const char* key, const char* starting,
                              const std::shared_ptr<R>& current, fg::Log& log) {
    const std::string name = GamePrefs::GetString(key, starting);
    if (std::shared_ptr<R> found = findByAssetName(items, name)) return found;
    std::shared_ptr<R> fallback = findByAssetName(items, starting);
    if (!fallback) fallback = current;
    if (!GamePrefs::HasKey(key)) return fallback;
    const std::string aside = KeepAside(key, log);
    log.warning("PlayerStats: no item '" + name + "' in the catalogue for '" + key + "'; the name was kept under '" +
                aside + "' and " + (fallback ? "'" + fallback->name() + "'" : std::string("nothing")) + " is equipped");
    return fallback;
}

}  // namespace

void PlayerStats::onCreate() {
    if (!claimSurvivingInstance(*this, Instance)) {
        destroyed = true;
        return;
    }
    inGame = false;
}

void PlayerStats::onStart() {
    if (!csh) Load();
    csh = true;
}

void PlayerStats::AddFunds(float amount) {
    Money = changedMoney(Money, amount);
    Save();
}

void PlayerStats::RemoveFunds(float amount) { Money = changedMoney(Money, -amount); }

void PlayerStats::Save() {
    if (!bao) return;
    world().log().message("保存数据2");
    GamePrefs::SetFloat("Money", Money);
    if (currentHook) GamePrefs::SetString("CurrentHook", currentHook->name());
    if (currentRod) GamePrefs::SetString("CurrentRod", currentRod->name());
    if (currentKnife) GamePrefs::SetString("CurrentKnife", currentKnife->name());
}

void PlayerStats::Load() {
    fg::Log& log = world().log();
    log.message("读取数据2");
    keepIfOtherKind("Money", fg::PrefKind::Float, log);
    Money = GamePrefs::GetFloat("Money", 10.0f);
    if (!(Money >= 0.0f && Money <= kMaxMoney)) {
        // NaN, infinite or negative money breaks every price test; keep what was stored.
        const std::string aside = KeepAside("Money", log);
        const float stored = Money;
        Money = changedMoney(stored, 0.0f);
        log.error("PlayerStats: the stored money " + FloatToText(stored) +
                  " is outside 0 to the largest float; it was kept under '" + aside + "' and the money is " +
                  FloatToText(Money));
    }
    if (SaveManager* registry = SaveManager::instance.get()) {
        for (const char* key : {"CurrentHook", "CurrentKnife", "CurrentRod"}) keepIfOtherKind(key, fg::PrefKind::String, log);
        currentHook = storedItem(registry->hookItems, "CurrentHook", "Lure", currentHook, log);
        currentKnife = storedItem(registry->knifeItems, "CurrentKnife", "1-ButterKnife", currentKnife, log);
        currentRod = storedItem(registry->rodItems, "CurrentRod", "Rod", currentRod, log);
    }
    if (ShopManager* shop = ShopManager::Instance.get()) {
        indexAfter(shop->HookUpgrades, &HookUpgrade::hook, currentHook, shop->currentHookUpgradeIndex);
        indexAfter(shop->KnifeUpgrades, &KnifeUpgrade::knife, currentKnife, shop->currentKnifeUpgradeIndex);
        indexAfter(shop->RodUpgrades, &RodUpgrade::rod, currentRod, shop->currentRodUpgradeIndex);
    }
}
