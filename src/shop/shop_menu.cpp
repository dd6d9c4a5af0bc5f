/*
 * Draws the three upgrade panels and the balance from the ShopManager and PlayerStats, and passes
 * presses back to them. A buy press runs the ShopManager's purchase first, then redraws that track
 * from the moved index, then saves the stats. While the menu is active it also listens for
 * purchase results and for the refresh event, which redraws all three panels; both subscriptions
 * end when it is deactivated or destroyed. The ShopManager and PlayerStats must exist before a
 * panel is drawn, since drawing throws without them.
 */
#include "shop/shop_menu.h"

#include "boat/in_game_button.h"
#include "localization/localizor.h"
#include "localization/translate_or.h"
#include "platform/ads.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "prompts/video_button_countdown.h"
#include "services/event_center.h"
#include "shop/shop_goals.h"
#include "shop/shop_manager.h"
#include "state/save_manager.h"
#include "state/float_text.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

// An event name, not text on screen: attach, detach and payReward must all use this same string or
// the redraw is never delivered.
constexpr const char* kRefreshShop = "刷新商店";

// Throws instead of returning null, so drawing and buying can use the result unchecked. Code that
// may run without a ShopManager, such as detach, reads Instance itself.
ShopManager& shop() {
    ShopManager* s = ShopManager::Instance.get();
    if (!s) throw std::logic_error("ShopMenu needs a ShopManager in the game");
    return *s;
}

PlayerStats& stats() {
    PlayerStats* s = PlayerStats::Instance.get();
    if (!s) throw std::logic_error("ShopMenu needs a PlayerStats in the game");
    return *s;
}

void setUsable(const fg::Ref<fg::Button>& button, bool usable) {
    if (fg::Button* b = button.get()) b->setInteractable(usable);
}

// Labels are optional: a null one is skipped, though the caller has already worked out the text by
// then.
void setText(fg::Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

using ItemEventHandler = ItemEvent::Handler;

// Every fish kind of the catalogue, for what an item opens (none without a catalogue).
const shop_goals::Kinds& kinds() {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no catalogue.
    static const shop_goals::Kinds none;
    const SaveManager* catalogue = SaveManager::instance.get();
    return catalogue ? catalogue->fishItems : none;
}

// "Equipped: Lure", in the current language; empty when nothing is equipped.
std::string equippedLine(const Item* equipped) {
    if (!equipped) return {};
    const std::string format = TranslateOr("shop.equipped", "已装备：{0}");
    const std::string name = TranslateOr(equipped->DisplayName, equipped->DisplayName);
    // The format comes from the translations and is parsed at run time, so a malformed placeholder
    // throws here; the item's bare name is shown instead.
    try {
        return fmt::format(fmt::runtime(format), name);
    } catch (const fmt::format_error&) {
        return name;
    }
}

}  // namespace

// ---- opening and closing ---------------------------------------------------------------

void ShopMenu::onStart() {
    // A press on a buy button the player cannot afford still answers: the purchase is
    // tried, fails, and the shop says what is missing.
    if (fg::Button* b = knifeUpgradeButton.get()) b->setRefusedListener([this] { OnKnifeUpgradeButtonPressed(); });
    if (fg::Button* b = rodUpgradeButton.get()) b->setRefusedListener([this] { OnRodUpgradeButtonPressed(); });
    if (fg::Button* b = hookUpgradeButton.get()) b->setRefusedListener([this] { OnHookUpgradeButtonPressed(); });
    UpdateKnifeUpgradeDisplay();
    UpdateRodUpgradeDisplay();
    UpdateHookUpgradeDisplay();
    playerStats = PlayerStats::Instance ? PlayerStats::Instance.get() : world().findObjectOfType<PlayerStats>();
}

void ShopMenu::onUpdate() {
    fg::World& w = world();
    const fg::AdService* ads = fg::AdService::find(w);
    // While a video is pending, Escape is left to the video. Otherwise closing ends this update
    // early, so the balance is not stepped on a menu that has just shut.
    if (w.input().pressed(fg::Key::Escape) && !(ads && ads->videoPending())) {
        OnExitButtonPressed();
        return;
    }
    const PlayerStats* s = PlayerStats::Instance.get();
    fg::Text* balance = BalanceText.get();
    if (!s || !balance) return;
    // Unscaled time keeps the count moving at the same pace when the game's time scale is slowed
    // or zero.
    std::string shown = FloatToText(shownBalance.step(s->Money, w.time().unscaledDeltaTime));
    if (balance->text() != shown) balance->setText(std::move(shown));
}

void ShopMenu::onActivate() {
    // Starts from the real balance, so money earned while the menu was closed is not counted up on
    // opening.
    if (const PlayerStats* s = PlayerStats::Instance.get()) shownBalance.snapTo(s->Money);
    UpdateKnifeUpgradeDisplay();
    UpdateRodUpgradeDisplay();
    UpdateHookUpgradeDisplay();
    attach();
}

void ShopMenu::onDeactivate() { detach(); }

// This can follow onDeactivate, so detach must stay harmless when the listeners are already gone.
void ShopMenu::onDestroy() { detach(); }

// Each binding here needs its exact counterpart in detach, with the same method and the same
// object; a listener left behind would call into a destroyed menu.
void ShopMenu::attach() {
    ShopManager& s = shop();
    s.PurchaseSuccessful.add(ItemEventHandler::bind<&ShopMenu::OnShopPurchaseSuccessful>(this));
    s.PurchaseFailed.add(ItemEventHandler::bind<&ShopMenu::OnShopPurchaseFailed>(this));
    EventCenter::Instance().AddEventListener(kRefreshShop, fg::Delegate<void()>::bind<&ShopMenu::UpdateShop>(this));
}

void ShopMenu::detach() {
    // The shop manager may already be gone when the game shuts down.
    if (ShopManager* s = ShopManager::Instance.get()) {
        s->PurchaseSuccessful.remove(ItemEventHandler::bind<&ShopMenu::OnShopPurchaseSuccessful>(this));
        s->PurchaseFailed.remove(ItemEventHandler::bind<&ShopMenu::OnShopPurchaseFailed>(this));
    }
    // Outside the check above, because this subscription does not depend on the ShopManager still
    // being there.
    EventCenter::Instance().RemoveEventListener(kRefreshShop, fg::Delegate<void()>::bind<&ShopMenu::UpdateShop>(this));
}

void ShopMenu::EnableMenu() {
    gameObject().setActive(true);
    EnableButtons();
}

void ShopMenu::DisableUI() {
    setUsable(exitButton, false);
    gameObject().setActive(false);
}

void ShopMenu::EnableButtons() { setUsable(exitButton, true); }

void ShopMenu::OnExitButtonPressed() {
    DisableUI();
    // The member InGameButton hides the class of the same name, hence the leading :: on the type.
    if (::InGameButton* bar = InGameButton.get()) bar->EnableMenu();
}

// ---- buying ----------------------------------------------------------------------------

void ShopMenu::OnKnifeUpgradeButtonPressed() {
    // The purchase must come before the redraw, which reads the track's index and the money it
    // changes. The save follows a refused press as well.
    shop().OnKnifeUpgradeButtonPressed();
    UpdateKnifeUpgradeDisplay();
    stats().Save();
}

void ShopMenu::OnRodUpgradeButtonPressed() {
    shop().OnRodUpgradeButtonPressed();
    UpdateRodUpgradeDisplay();
    stats().Save();
}

void ShopMenu::OnHookUpgradeButtonPressed() {
    shop().OnHookUpgradeButtonPressed();
    UpdateHookUpgradeDisplay();
    stats().Save();
}

void ShopMenu::OnShopPurchaseSuccessful(Item*) {}

void ShopMenu::OnShopPurchaseFailed(Item*) {
    // A refused purchase flashes the balance red (the shop manager's tip says why).
    fg::Text* balance = BalanceText.get();
    if (!balance) return;
    fg::Tweens& tweens = fg::Tweens::of(world());
    // Stops a flash still running from an earlier refusal, so two tweens do not fight over the
    // colour.
    tweens.kill(*balance);
    // Remembered only once: a second refusal in mid-flash would otherwise store a half-red colour
    // as the balance's own.
    if (!balanceColor) balanceColor = balance->color();
    balance->setColor(kRefusedColor);
    tweens.color(*balance, *balanceColor, kRefusedFlashSeconds).setLink(*this);
}

void ShopMenu::AddMoney() {
    fg::AdService* ads = fg::AdService::find(world());
    if (!ads) return;  // no ad service, no video, no reward
    VideoButtonCountdown::TellIfUnavailable(world());  // asked all the same: the network refuses
    // Paid to the surviving stats even when this menu went with its scene meanwhile.
    ads->showRewardedVideo("WatchAddFunds2", [sound = rewardSound](bool completed) {
        // An unfinished video pays nothing. The lambda holds its own shared_ptr to the sound and
        // no pointer to the menu, so it can run after the menu is destroyed.
        if (completed) payReward(sound);
    });
}

void ShopMenu::AddFunds() { payReward(rewardSound); }

void ShopMenu::payReward(const std::shared_ptr<fg::AudioClip>& sound) {
    ::InGameButton::PayReward(kRewardFunds, sound);
    // Comes after the payment so that the redraw sees the new money, which may make buy buttons
    // usable. A closed menu is not listening and redraws when it next opens.
    EventCenter::Instance().TriggerEventListener(kRefreshShop);
}

// ---- drawing ---------------------------------------------------------------------------

void ShopMenu::UpdateShop() {
    UpdateKnifeUpgradeDisplay();
    UpdateRodUpgradeDisplay();
    UpdateHookUpgradeDisplay();
}

void ShopMenu::UpdateKnifeUpgradeButtonVisibility() {
    const ShopManager& s = shop();
    // The availability test must stay first: on a bought-out track GetCurrentKnifeUpgrade throws.
    // With 3 knives and index 3 the && stops before the price is read. A cost equal to the
    // player's money counts as affordable.
    setUsable(knifeUpgradeButton, s.IsKnifeUpgradeAvailable() && s.IsFundsAvailable(s.GetCurrentKnifeUpgrade().cost));
}

void ShopMenu::UpdateRodUpgradeButtonVisibility() {
    const ShopManager& s = shop();
    setUsable(rodUpgradeButton, s.IsRodUpgradeAvailable() && s.IsFundsAvailable(s.GetCurrentRodUpgrade().cost));
}

void ShopMenu::UpdateHookUpgradeButtonVisibility() {
    const ShopManager& s = shop();
    setUsable(hookUpgradeButton, s.IsHookUpgradeAvailable() && s.IsFundsAvailable(s.GetCurrentHookUpgrade().cost));
}

void ShopMenu::UpdateKnifeUpgradeDisplay() {
    UpdateKnifeUpgradeButtonVisibility();
    const ShopManager& s = shop();
    // The next entry is passed as a lambda, so it is fetched only when the track is not bought
    // out; fetching it eagerly would throw at the end of the track. With 4 knives and index 1 the
    // bar is set to 0.25.
    drawTrack({knifeUpgradeTitleText.get(), knifeUpgradeCostText.get(), knifeUpgradeImage.get(), knifeUpgradeProgressBar.get(),
               knifeEquippedText.get()},
              "knife", s.KnifeUpgrades, &KnifeUpgrade::knife, s.IsKnifeMaxUpgraded(), [&] { return s.GetCurrentKnifeUpgrade(); },
              s.GetKnifeUpgradeProgress(), stats().currentKnife.get());
    // The checks run in order: bought out first, because the getter would throw, then an entry
    // without a knife, which must not be dereferenced. Either one clears the label.
    setText(knifeOpensText.get(), s.IsKnifeMaxUpgraded() || !s.GetCurrentKnifeUpgrade().knife
                                      ? std::string()
                                      : shop_goals::KnifeOpens(stats().currentKnife.get(), *s.GetCurrentKnifeUpgrade().knife, kinds()));
}

void ShopMenu::UpdateRodUpgradeDisplay() {
    UpdateRodUpgradeButtonVisibility();
    const ShopManager& s = shop();
    drawTrack({rodUpgradeTitleText.get(), rodUpgradeCostText.get(), rodUpgradeImage.get(), rodUpgradeProgressBar.get(),
               rodEquippedText.get()},
              "rod", s.RodUpgrades, &RodUpgrade::rod, s.IsRodMaxUpgraded(), [&] { return s.GetCurrentRodUpgrade(); },
              s.GetRodUpgradeProgress(), stats().currentRod.get());
    setText(rodOpensText.get(), s.IsRodMaxUpgraded() || !s.GetCurrentRodUpgrade().rod
                                    ? std::string()
                                    : shop_goals::RodOpens(stats().currentRod.get(), *s.GetCurrentRodUpgrade().rod, kinds()));
}

void ShopMenu::UpdateHookUpgradeDisplay() {
    UpdateHookUpgradeButtonVisibility();
    const ShopManager& s = shop();
    drawTrack({hookUpgradeTitleText.get(), hookUpgradeCostText.get(), hookUpgradeImage.get(), hookUpgradeProgressBar.get(),
               hookEquippedText.get()},
              "hook", s.HookUpgrades, &HookUpgrade::hook, s.IsHookMaxUpgraded(), [&] { return s.GetCurrentHookUpgrade(); },
              s.GetHookUpgradeProgress(), stats().currentHook.get());
    setText(hookOpensText.get(), s.IsHookMaxUpgraded() || !s.GetCurrentHookUpgrade().hook
                                     ? std::string()
                                     : shop_goals::HookOpens(stats().currentHook.get(), *s.GetCurrentHookUpgrade().hook, kinds()));
}

// The member pointer `item` picks the hook, rod or knife out of its upgrade type, so one body
// serves all three tracks. Being a template defined in this source file, it can only be used from
// here.
template <class Upgrade, class Entry, class Next>
void ShopMenu::drawTrack(const Panel& panel, const char* trackName, const std::vector<Upgrade>& track,
                         std::shared_ptr<Entry> Upgrade::*item, bool max, Next next, float progress,
                         const Item* equipped) {
    // An empty track also counts as bought out (0 >= 0), so without this return track.back() would
    // be called on an empty vector, which is undefined.
    if (track.empty()) {
        world().log().error(std::string("ShopMenu: the ") + trackName +
                            " track of the ShopManager has no entries; add at least one");
        return;
    }
    // All bought: the last entry stays on show, without a price.
    const Upgrade shown = max ? track.back() : next();
    // `shown` is a copy that keeps the item alive while drawPanel uses the raw pointer.
    drawPanel(panel, (shown.*item).get(), max ? std::string() : "$" + FloatToText(shown.cost), progress, equipped);
    drawBalance();
}

void ShopMenu::drawPanel(const Panel& panel, const Item* shown, const std::string& price, float progress,
                         const Item* equipped) {
    // The bar, price and equipped line do not need the offered item, so they are drawn before the
    // null check below. An empty price clears the label of a bought-out track.
    if (panel.bar) panel.bar->setValue(progress);
    setText(panel.cost, price);
    if (panel.equipped) setText(panel.equipped, equippedLine(equipped));
    if (!shown) return;  // an entry without an item: nothing to name or picture
    // No translation shows as an empty title, as an untranslated label does.
    setText(panel.title, Localizor::GetLoc(shown->DisplayName, true).value_or(std::string()));
    if (panel.image) panel.image->setSprite(shown->DisplayImage);
}

void ShopMenu::drawBalance() { setText(BalanceText.get(), FloatToText(stats().Money)); }
