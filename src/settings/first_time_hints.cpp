#include "settings/first_time_hints.h"

#include "boat/interations_handler.h"
#include "boat/main_menu.h"
#include "customers/customer_manager.h"
#include "fishing/hook_launcher.h"
#include "localization/translate_or.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "settings/pause_menu.h"
#include "shop/shop_menu.h"
#include "state/game_prefs.h"
#include "state/player_stats.h"

#include <string>

void FirstTimeHints::onStart() {
    if (hintPanel) hintPanel->setActive(false);
}

void FirstTimeHints::Skip() {
    showing_.reset();
    if (hintPanel) hintPanel->setActive(false);
}

void FirstTimeHints::show(HintId id) {
    MarkHintSeen(id);
    showing_ = id;
    secondsLeft_ = kShowSeconds;
    const HintInfo& info = HintInfoOf(id);
    if (fg::Text* label = hintText.get()) label->setText(TranslateOr(info.textKey, info.fallback));
    if (hintPanel) hintPanel->setActive(true);
    world().log().message(std::string("Hint shown: ") + info.key);
}

bool FirstTimeHints::met(HintId id) const {
    fg::World& w = world();
    const InterationsHandler* zones = w.findObjectOfType<InterationsHandler>();
    const std::string zone = zones ? zones->lastInteraction : std::string();
    const HookLauncher* launcher = w.findObjectOfType<HookLauncher>();
    const auto state = launcher ? launcher->launcherState() : HookLauncher::HookLauncherState::Inactive;
    switch (id) {
        case HintId::Walk: return launcher && state == HookLauncher::HookLauncherState::Idle;
        case HintId::FishingZone: return zone == InterationsHandler::kFishingZone;
        case HintId::ScalingZone: return zone == InterationsHandler::kScalingZone;
        case HintId::FeedingZone: return zone == InterationsHandler::kFeedingZone;
        case HintId::Dive: return state == HookLauncher::HookLauncherState::Firing;
        case HintId::Scaling: return w.findObjectOfType<ScalingSceneManager>() != nullptr;
        case HintId::Feeding: {
            const CustomerManager* customers = CustomerManager::Instance.get();
            return customers && customers->feedingLocked();
        }
        case HintId::Shop: return w.findObjectOfType<ShopMenu>() != nullptr;
        case HintId::Count: break;
    }
    return false;
}

std::optional<HintId> FirstTimeHints::due() const {
    const PlayerStats* stats = PlayerStats::Instance.get();
    if (!stats || !stats->inGame || world().findObjectOfType<MainMenu>()) return std::nullopt;
    if (const PauseMenu* pause = pauseMenu.get(); pause && pause->paused()) return std::nullopt;
    for (const HintInfo& hint : AllHints())
        if (!HintSeen(hint.id) && met(hint.id)) return hint.id;
    return std::nullopt;
}

void FirstTimeHints::onUpdate() {
    if (!GamePrefs::BoundStore()) return;  // nowhere to remember them
    // A new moment (walking into a zone) takes over from a hint still on screen.
    if (std::optional<HintId> next = due()) {
        show(*next);
        return;
    }
    if (!showing_) return;
    // Behind the pause panel the hint waits, hidden, and comes back on resume.
    const PauseMenu* pause = pauseMenu.get();
    const bool covered = pause && pause->paused();
    if (hintPanel && hintPanel->activeSelf() == covered) hintPanel->setActive(!covered);
    if (covered) return;
    secondsLeft_ -= world().time().unscaledDeltaTime;
    if (secondsLeft_ <= 0.0f) Skip();
}
