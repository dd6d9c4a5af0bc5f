/*
 * Copies the player's money and fish counts into labels each frame, and its button handlers lock,
 * hide or swap panels. Activation snaps the money counter to the balance and subscribes to the two
 * fishing events; deactivation takes the same pair off again, so the controls are swapped by event
 * only while the panel is active. Both reward paths end in the static PayReward, which uses
 * nothing of the panel itself.
 */
#include "boat/in_game_button.h"

#include "boat/camera_manager.h"
#include "platform/ads.h"
#include "platform/world.h"
#include "prompts/video_button_countdown.h"
#include "services/audio_manager.h"
#include "services/event_center.h"
#include "shop/shop_menu.h"
#include "state/float_text.h"

#include <string>

namespace {

constexpr const char* kShowFishing = "显示钓鱼按钮";
constexpr const char* kHideFishing = "隐藏钓鱼按钮";

void show(const fg::Ref<fg::GameObject>& object, bool shown) {
    if (fg::GameObject* o = object.get()) o->setActive(shown);
}

// May still return null when there is neither an instance nor an object of that type in the world,
// so onUpdate checks both references before use.
template <class T>
T* single(const fg::Ref<T>& instance, const fg::World& world) {
    // The surviving instance; a fresh duplicate of a reloaded scene is on its way out.
    return instance ? instance.get() : world.findObjectOfType<T>();
}

}  // namespace

void InGameButton::onStart() {
    DisableUI();
    playerInventory = single(PlayerInventory::Instance, world());
    playerStats = single(PlayerStats::Instance, world());
}

void InGameButton::write(fg::Text* label, const std::string& text) {
    // Written only on change, so a steady panel leaves its labels alone.
    if (label && label->text() != text) label->setText(text);
}

void InGameButton::onUpdate() {
    const PlayerInventory* inventory = playerInventory.get();
    // The label counts in unscaled time. A balance going from 100 to 400 shows 325 after a quarter
    // of a second: half the time has passed, and the easing turns 0.5 into 0.75 of the way.
    if (const PlayerStats* stats = playerStats.get())
        write(moneyText.get(), FloatToText(shownMoney.step(stats->Money, world().time().unscaledDeltaTime)));
    // The money is written above this return because it needs only the stats; the counts need the
    // inventory for their sizes and their limit.
    if (!inventory) return;
    const auto count = [&](const fg::Ref<fg::Text>& label, std::size_t n) {
        fg::Text* text = label.get();
        if (!text) return;
        write(text, std::to_string(n));
        // Both lists are measured against the same limit, and reaching it already counts as full:
        // with a limit of 10, nine fish show black and ten show red.
        text->setColor(static_cast<std::int64_t>(n) >= inventory->maxFishInInventory ? kFullColor : kCountColor);
    };
    count(fishText, inventory->unscaledFish.size());
    count(scaledText, inventory->scaledFish.size());
}

void InGameButton::onActivate() {
    // A panel coming into view shows the balance as it is; changes from then on count.
    if (const PlayerStats* stats = PlayerStats::Instance.get()) shownMoney.snapTo(stats->Money);
    EventCenter& events = EventCenter::Instance();
    events.AddEventListener(kShowFishing, fg::Delegate<void()>::bind<&InGameButton::FishingShow>(this));
    events.AddEventListener(kHideFishing, fg::Delegate<void()>::bind<&InGameButton::FishingHide>(this));
}

// Has to name the same event and method pairs as onActivate, or a listener bound to this panel
// would stay registered after it is hidden.
void InGameButton::onDeactivate() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveEventListener(kShowFishing, fg::Delegate<void()>::bind<&InGameButton::FishingShow>(this));
    events.RemoveEventListener(kHideFishing, fg::Delegate<void()>::bind<&InGameButton::FishingHide>(this));
}

void InGameButton::FishingShow() {
    show(Fishing, true);
    show(Ship, false);
}

void InGameButton::FishingHide() {
    show(Fishing, false);
    show(Ship, true);
}

void InGameButton::setInteractable(bool shop, bool exit) {
    if (fg::Button* b = shopButton.get()) b->setInteractable(shop);
    if (fg::Button* b = exitButton.get()) b->setInteractable(exit);
}

void InGameButton::DisableUI() {
    setInteractable(false, false);
    gameObject().setActive(false);
}

void InGameButton::EnableButtons() { setInteractable(true, true); }

void InGameButton::EnableMenu() {
    gameObject().setActive(true);
    EnableButtons();
}

void InGameButton::DisbaleFishingButton() {
    gameObject().setActive(true);
    if (fg::Button* b = shopButton.get()) b->setInteractable(false);
    if (ShopMenu* shop = shopMenu.get()) shop->DisableUI();
    if (fg::Button* b = exitButton.get()) b->setInteractable(false);
}

void InGameButton::EnableFishingButton() {
    if (fg::Button* b = shopButton.get()) b->setEnabled(true);
    EnableMenu();
}

void InGameButton::OnShopButtonPress() {
    if (fg::Button* b = exitButton.get()) b->setInteractable(false);
    if (ShopMenu* shop = shopMenu.get()) shop->EnableMenu();
    // Locks the shop button as well as the exit button and hides the panel. In this class only
    // EnableButtons makes the two usable again.
    DisableUI();
    if (fg::AdService* ads = fg::AdService::find(world())) ads->showPlacement("OpenShop");
}

void InGameButton::OnExitButtonPress() {
    if (PlayerStats* stats = PlayerStats::Instance.get()) stats->inGame = false;
    show(MainPlane, true);
    CameraManager* camera = CameraManager::Instance.get();
    fg::GameObject* point = startingPoint.get();
    // Without a camera manager or a starting point only the camera move is skipped; the menu still
    // shows and this panel still hides.
    if (camera && point) camera->ChangeCameraTarget(&point->transform(), fg::CameraBlendStyle::Linear, 1.0f);
    // Hidden directly and not through DisableUI, so the shop and exit buttons keep whatever
    // interactable state they had.
    gameObject().setActive(false);
    if (fg::AdService* ads = fg::AdService::find(world())) ads->showPlacement("ReturnHomePage");
}

void InGameButton::AddMoney() {
    fg::AdService* ads = fg::AdService::find(world());
    if (!ads) return;  // no ad service, no video, no reward
    VideoButtonCountdown::TellIfUnavailable(world());  // asked all the same: the network refuses
    // The player may leave the boat before the video ends, taking this panel with the
    // scene: the reward goes to the surviving stats, never through the panel.
    ads->showRewardedVideo("WatchAddFunds", [sound = rewardSound](bool completed) {
        // The callback holds its own copy of the clip and captures no `this`, so it can run after
        // the panel is gone. A video broken off early pays nothing.
        if (completed) PayReward(kRewardFunds, sound);
    });
}

void InGameButton::AddFunds() { PayReward(kRewardFunds, rewardSound); }

void InGameButton::PayReward(float funds, const std::shared_ptr<fg::AudioClip>& sound) {
    PlayerStats* stats = PlayerStats::Instance.get();
    if (!stats) return;
    // The money label is not touched here: the next onUpdate of an active panel sees the new
    // balance and starts counting toward it.
    stats->AddFunds(funds);
    AudioManager::PlayOneShot(sound, stats->transform().position());
}
