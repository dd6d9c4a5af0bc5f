#pragma once
// The in-game panel: money and the two fish counts (a count turns red when its list is
// full), the shop, exit and rewarded-video buttons, and the two sets of on-screen
// controls, swapped when fishing starts ("显示钓鱼按钮") and ends ("隐藏钓鱼按钮"). The hook
// launcher locks it on every frame of a dive.
#include "boat/counting_number.h"
#include "fishing/fishing_button_panel.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <glm/glm.hpp>

namespace fg {
class ContentRegistry;
}

class ShopMenu;

class InGameButton : public FishingButtonPanel {
public:
    static constexpr glm::vec4 kFullColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kCountColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kRewardFunds = 300.0f;

    fg::Ref<fg::GameObject> MainPlane;      // the menu panel shown by the exit button (editor-set)
    fg::Ref<fg::GameObject> startingPoint;  // camera target after exit (editor-set)
    fg::Ref<fg::GameObject> Ship;           // the boat controls: walking and E (editor-set)
    fg::Ref<fg::GameObject> Fishing;        // the steering controls (editor-set)
    std::shared_ptr<fg::AudioClip> rewardSound;  // rings when a reward is paid (editor-set)

    // Button targets.
    void OnShopButtonPress();
    void OnExitButtonPress();
    // Plays the rewarded video "WatchAddFunds"; AddFunds when it was watched to the end.
    void AddMoney();
    // The reward: 300 more money, saved.
    void AddFunds();
    // Pays `funds` to the surviving PlayerStats (saved) with `sound`; nothing without
    // stats. Rewarded videos pay through this, whatever became of the panel that asked.
    static void PayReward(float funds, const std::shared_ptr<fg::AudioClip>& sound);

    // Event-center listeners, while the panel is active.
    void FishingShow();
    void FishingHide();

    // Panel shown, shop and exit locked, the shop closed (every frame of a dive).
    void DisbaleFishingButton() override;
    // The shop button switched on, then EnableMenu.
    void EnableFishingButton() override;
    // Shop and exit locked, panel hidden.
    void DisableUI();
    // Panel shown, then EnableButtons.
    void EnableMenu();
    // Shop and exit usable.
    void EnableButtons();

    // DisableUI; finds the player's inventory and stats.
    void onStart() override;
    // Writes the money and both counts.
    void onUpdate() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    friend void registerBoatTypes(fg::ContentRegistry& registry);

    void setInteractable(bool shop, bool exit);
    static void write(fg::Text* label, const std::string& text);

    fg::Ref<fg::Button> shopButton, exitButton;            // editor-set
    fg::Ref<fg::Text> moneyText, fishText, scaledText;     // editor-set
    fg::Ref<ShopMenu> shopMenu;                            // editor-set
    fg::Ref<PlayerInventory> playerInventory;
    fg::Ref<PlayerStats> playerStats;
    CountingNumber shownMoney;  // the money label counts to a new balance
};
