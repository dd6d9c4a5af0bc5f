/*
 * Tells the content registry which boat and shop components exist, and which of their fields and
 * methods can be reached by name. Each component call starts a chain: field pairs a string with a
 * member pointer, and method takes the member pointer as a template argument. It creates no
 * components and runs no game logic, so it has to be called before content that uses these names
 * is loaded.
 */
#include "boat/boat_types.h"

#include "boat/button_functions.h"
#include "boat/feeding_lock_badge.h"
#include "boat/in_game_button.h"
#include "boat/interations_handler.h"
#include "boat/main_menu.h"
#include "boat/player_movement.h"
#include "boat/return_home.h"
#include "boat/sprite_effect.h"
#include "boat/trigger.h"
#include "platform/content.h"
#include "shop/shop_menu.h"

// The strings are the link to the content. A member can be renamed freely while its string stays,
// but changing a string cuts off content that uses the old one. The compiler checks the member
// pointers and not the strings, so a misspelt string still builds.
void registerBoatTypes(fg::ContentRegistry& registry) {
    registry.component<FeedingLockBadge>("FeedingLockBadge").field("bar", &FeedingLockBadge::bar);
    // Fields and methods a component has but does not list here cannot be reached by name through
    // this registration, so a new member that content should set needs its own line.
    registry.component<PlayerMovement>("PlayerMovement")
        .field("playerSpeed", &PlayerMovement::playerSpeed)
        .field("scalingScene", &PlayerMovement::scalingScene)
        .field("leftBound", &PlayerMovement::leftBound)
        .field("rightBound", &PlayerMovement::rightBound)
        .field("walkIntervalSpeed", &PlayerMovement::walkIntervalSpeed)
        .field("walkSound", &PlayerMovement::walkSound)
        .method<&PlayerMovement::BeginFishing>("BeginFishing")
        .method<&PlayerMovement::BeginScaling>("BeginScaling")
        .method<&PlayerMovement::BeginFeeding>("BeginFeeding");
    // The spelling "InterationsHandler" is part of the name and must match the content. The
    // indicators come in two sets, the second with a 1 at the end; keep each string with the
    // member of the same name, as a swap between members of one type would still build.
    registry.component<InterationsHandler>("InterationsHandler")
        .field("fishingIndicator", &InterationsHandler::fishingIndicator)
        .field("scalingIndicator", &InterationsHandler::scalingIndicator)
        .field("feedingIndicator", &InterationsHandler::feedingIndicator)
        .field("fishingIndicator1", &InterationsHandler::fishingIndicator1)
        .field("scalingIndicator1", &InterationsHandler::scalingIndicator1)
        .field("feedingIndicator1", &InterationsHandler::feedingIndicator1)
        .field("spriteEffects", &InterationsHandler::spriteEffects);
    // Exposes methods and no fields, so this entry gives content nothing to set on the component.
    registry.component<SpriteEffect>("SpriteEffect")
        .method<&SpriteEffect::StartFloatEffect>("StartFloatEffect")
        .method<&SpriteEffect::StopFloatEffect>("StopFloatEffect");
    registry.component<Trigger>("Trigger").field("triggerEvent", &Trigger::triggerEvent).method<&Trigger::runEvent>("runEvent");

    registry.component<MainMenu>("MainMenu")
        .field("startingPoint", &MainMenu::startingPoint)
        .field("inGameButton", &MainMenu::inGameButton)
        .method<&MainMenu::GameStart>("GameStart");
    // Capitals count as well: MainPlane, Ship and Fishing stand beside names that begin in lower
    // case, and evening them out here would part them from the content. startingPoint also appears
    // under MainMenu; each entry binds its own class's member.
    registry.component<InGameButton>("InGameButton")
        .field("shopButton", &InGameButton::shopButton)
        .field("exitButton", &InGameButton::exitButton)
        .field("moneyText", &InGameButton::moneyText)
        .field("fishText", &InGameButton::fishText)
        .field("scaledText", &InGameButton::scaledText)
        .field("shopMenu", &InGameButton::shopMenu)
        .field("MainPlane", &InGameButton::MainPlane)
        .field("startingPoint", &InGameButton::startingPoint)
        .field("Ship", &InGameButton::Ship)
        .field("Fishing", &InGameButton::Fishing)
        .field("rewardSound", &InGameButton::rewardSound)
        .method<&InGameButton::OnShopButtonPress>("OnShopButtonPress")
        .method<&InGameButton::OnExitButtonPress>("OnExitButtonPress")
        .method<&InGameButton::AddMoney>("AddMoney")
        .method<&InGameButton::AddFunds>("AddFunds")
        .method<&InGameButton::FishingShow>("FishingShow")
        .method<&InGameButton::FishingHide>("FishingHide")
        .method<&InGameButton::EnableMenu>("EnableMenu")
        .method<&InGameButton::DisableUI>("DisableUI");
    // TransitionToScene, which takes a scene name, is not registered, so this entry offers just
    // the two methods without parameters.
    registry.component<ButtonFunctions>("ButtonFunctions")
        .method<&ButtonFunctions::PrintMessage>("PrintMessage")
        .method<&ButtonFunctions::QuitGame>("QuitGame");
    registry.component<ReturnHome>("ReturnHome").method<&ReturnHome::LoadScence>("LoadScence");

    // Most fields come in knife, rod and hook threes: title, cost, image, progress bar, button,
    // equipped text and opens text, 7 x 3 = 21 of the 25. A further upgrade kind built the same
    // way would need seven fields and a button handler here. The field InGameButton is a member of
    // ShopMenu, not the component class of that name. The exit handler is OnExitButtonPressed here
    // but OnExitButtonPress on InGameButton, so the two names cannot be exchanged, while AddMoney
    // is spelt alike on both and refers to a separate method on each.
    registry.component<ShopMenu>("ShopMenu")
        .field("exitButton", &ShopMenu::exitButton)
        .field("InGameButton", &ShopMenu::InGameButton)
        .field("BalanceText", &ShopMenu::BalanceText)
        .field("knifeUpgradeTitleText", &ShopMenu::knifeUpgradeTitleText)
        .field("rodUpgradeTitleText", &ShopMenu::rodUpgradeTitleText)
        .field("hookUpgradeTitleText", &ShopMenu::hookUpgradeTitleText)
        .field("knifeUpgradeCostText", &ShopMenu::knifeUpgradeCostText)
        .field("rodUpgradeCostText", &ShopMenu::rodUpgradeCostText)
        .field("hookUpgradeCostText", &ShopMenu::hookUpgradeCostText)
        .field("knifeUpgradeImage", &ShopMenu::knifeUpgradeImage)
        .field("rodUpgradeImage", &ShopMenu::rodUpgradeImage)
        .field("hookUpgradeImage", &ShopMenu::hookUpgradeImage)
        .field("knifeUpgradeProgressBar", &ShopMenu::knifeUpgradeProgressBar)
        .field("rodUpgradeProgressBar", &ShopMenu::rodUpgradeProgressBar)
        .field("hookUpgradeProgressBar", &ShopMenu::hookUpgradeProgressBar)
        .field("knifeUpgradeButton", &ShopMenu::knifeUpgradeButton)
        .field("rodUpgradeButton", &ShopMenu::rodUpgradeButton)
        .field("hookUpgradeButton", &ShopMenu::hookUpgradeButton)
        .field("knifeEquippedText", &ShopMenu::knifeEquippedText)
        .field("rodEquippedText", &ShopMenu::rodEquippedText)
        .field("hookEquippedText", &ShopMenu::hookEquippedText)
        .field("knifeOpensText", &ShopMenu::knifeOpensText)
        .field("rodOpensText", &ShopMenu::rodOpensText)
        .field("hookOpensText", &ShopMenu::hookOpensText)
        .field("rewardSound", &ShopMenu::rewardSound)
        .method<&ShopMenu::OnKnifeUpgradeButtonPressed>("OnKnifeUpgradeButtonPressed")
        .method<&ShopMenu::OnRodUpgradeButtonPressed>("OnRodUpgradeButtonPressed")
        .method<&ShopMenu::OnHookUpgradeButtonPressed>("OnHookUpgradeButtonPressed")
        .method<&ShopMenu::OnExitButtonPressed>("OnExitButtonPressed")
        .method<&ShopMenu::AddMoney>("AddMoney")
        .method<&ShopMenu::UpdateShop>("UpdateShop");
}
