#pragma once
// The shop screen: the balance and three panels, one per upgrade track (knife, rod,
// hook), each with the offered item's translated title, its price, its picture, the
// track's progress and a buy button usable only when the offer is affordable. Buying is
// the ShopManager's; the menu forwards presses, redraws the pressed track's panel and
// saves the stats. The menu is open exactly while its object is active; it redraws on
// opening and on "刷新商店". Escape closes it (unless a rewarded video is showing, which
// Escape closes first). Each panel marks the item equipped on its track, and the balance
// counts to a new value.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "boat/counting_number.h"
#include "platform/ui.h"
#include "state/item.h"
#include "state/player_stats.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fg {
class ContentRegistry;
}

class InGameButton;

class ShopMenu : public fg::Component {
public:
    static constexpr float kRewardFunds = 300.0f;

    fg::Ref<PlayerStats> playerStats;  // found when the menu first starts
    std::shared_ptr<fg::AudioClip> rewardSound;  // rings when the video's reward is paid (editor-set)

    // Buy buttons: one purchase on the track, its panel redrawn, the stats saved.
    void OnKnifeUpgradeButtonPressed();
    void OnRodUpgradeButtonPressed();
    void OnHookUpgradeButtonPressed();
    // DisableUI, then the in-game panel's EnableMenu.
    void OnExitButtonPressed();
    // Plays the rewarded video "WatchAddFunds2"; AddFunds when it was watched to the end.
    void AddMoney();
    // The reward: 300 more money (saved), then "刷新商店".
    void AddFunds();

    // Opens the menu (which redraws it) and makes the exit button usable.
    void EnableMenu();
    // Makes the exit button unusable and closes the menu.
    void DisableUI();
    void EnableButtons();

    // All three panels: knife, rod, hook.
    void UpdateShop();
    // One panel and the balance.
    void UpdateKnifeUpgradeDisplay();
    void UpdateRodUpgradeDisplay();
    void UpdateHookUpgradeDisplay();
    // Whether one panel's buy button is usable: an entry is left and affordable.
    void UpdateKnifeUpgradeButtonVisibility();
    void UpdateRodUpgradeButtonVisibility();
    void UpdateHookUpgradeButtonVisibility();

    static constexpr glm::vec4 kRefusedColor{0.898f, 0.224f, 0.208f, 1.0f};  // "full" red #E53935
    static constexpr float kRefusedFlashSeconds = 0.4f;

    // Listeners of the shop manager's purchase events. A failure flashes the balance red.
    void OnShopPurchaseSuccessful(Item* item);
    void OnShopPurchaseFailed(Item* item);

    void onStart() override;
    // Escape closes the menu; the balance counts to the player's money.
    void onUpdate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    friend void registerBoatTypes(fg::ContentRegistry& registry);

    // The labels, picture, bar and button of one track's panel.
    struct Panel {
        fg::Text* title;
        fg::Text* cost;
        fg::Image* image;
        fg::Slider* bar;
        fg::Text* equipped;
    };
    // Draws the shown item, its price text and the track's progress into a panel.
    void drawPanel(const Panel& panel, const Item* shown, const std::string& price, float progress,
                   const Item* equipped);
    void drawBalance();
    // One track's panel: its next entry (`next()`), or once all are bought (`max`) its last
    // one without a price; a track with no entries is logged and left as it is.
    template <class Upgrade, class Entry, class Next>
    void drawTrack(const Panel& panel, const char* trackName, const std::vector<Upgrade>& track,
                   std::shared_ptr<Entry> Upgrade::*item, bool max, Next next, float progress,
                   const Item* equipped);
    void attach();
    void detach();
    // The reward, paid to the surviving stats, then "刷新商店".
    static void payReward(const std::shared_ptr<fg::AudioClip>& sound);

    fg::Ref<fg::Button> exitButton;
    fg::Ref<::InGameButton> InGameButton;
    fg::Ref<fg::Text> BalanceText;
    fg::Ref<fg::Text> knifeUpgradeTitleText, rodUpgradeTitleText, hookUpgradeTitleText;
    fg::Ref<fg::Text> knifeUpgradeCostText, rodUpgradeCostText, hookUpgradeCostText;
    fg::Ref<fg::Image> knifeUpgradeImage, rodUpgradeImage, hookUpgradeImage;
    fg::Ref<fg::Slider> knifeUpgradeProgressBar, rodUpgradeProgressBar, hookUpgradeProgressBar;
    fg::Ref<fg::Button> knifeUpgradeButton, rodUpgradeButton, hookUpgradeButton;
    // "Equipped: <item>" on each panel (optional).
    fg::Ref<fg::Text> knifeEquippedText, rodEquippedText, hookEquippedText;
    // What the offered item opens ("Reaches 40 m: Tuna, Barracuda"; optional); empty once
    // the track is bought out.
    fg::Ref<fg::Text> knifeOpensText, rodOpensText, hookOpensText;
    CountingNumber shownBalance;
    std::optional<glm::vec4> balanceColor;  // the balance's own colour, under a red flash
};
