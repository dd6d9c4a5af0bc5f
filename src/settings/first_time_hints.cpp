/*
 * Each frame onUpdate() asks due() whether a hint should start. due() samples the scene through
 * look(), tests the unseen hints with met(), and show() marks the winner as seen and puts it on
 * the panel. With nothing new due, the frame runs down secondsLeft_ and ends the hint through
 * Skip(). seen_ mirrors the save's marks, so the frame checks read no hint keys; whoever clears
 * the marks in the save must clear seen_ too.
 */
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

#include <algorithm>
#include <string>

namespace {

// The component when it is there and active and enabled, as a search of the active ones
// would find it.
template <class T>
const T* live(const fg::Ref<T>& ref) {
    const T* c = ref.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

void FirstTimeHints::onStart() {
    fg::World& w = world();
    // The searches take inactive objects as well, since a screen may be closed at start and open
    // later; live() tests for activity on each look.
    zones_ = w.findObjectOfType<InterationsHandler>(true);
    launcher_ = w.findObjectOfType<HookLauncher>(true);
    scaling_ = w.findObjectOfType<ScalingSceneManager>(true);
    shop_ = w.findObjectOfType<ShopMenu>(true);
    mainMenu_ = w.findObjectOfType<MainMenu>(true);
    if (hintPanel) hintPanel->setActive(false);
    if (!GamePrefs::BoundStore()) return;
    for (const HintInfo& hint : AllHints()) seen_[static_cast<std::size_t>(hint.id)] = HintSeen(hint.id);
}

// Leaves the seen mark alone: show() has already set it, so a skipped hint and one that ran out
// end the same way.
void FirstTimeHints::Skip() {
    showing_.reset();
    if (hintPanel) hintPanel->setActive(false);
}

void FirstTimeHints::show(HintId id) {
    // Marked before it is displayed, so a hint cut short by a scene load still counts as shown.
    // The mark is set but not committed to disk here.
    MarkHintSeen(id);
    seen_[static_cast<std::size_t>(id)] = true;
    showing_ = id;
    secondsLeft_ = kShowSeconds;
    const HintInfo& info = HintInfoOf(id);
    if (fg::Text* label = hintText.get()) label->setText(TranslateOr(info.textKey, info.fallback));
    if (hintPanel) hintPanel->setActive(true);
    world().log().message(std::string("Hint shown: ") + info.key);
}

// A part that is absent or inactive leaves its defaults in the Moment. Without a live launcher,
// for instance, launcherIdle stays false, so Walk cannot come due.
FirstTimeHints::Moment FirstTimeHints::look() const {
    Moment now;
    if (const InterationsHandler* zones = live(zones_)) now.zone = zones->lastInteraction;
    if (const HookLauncher* launcher = live(launcher_)) {
        now.launcherIdle = launcher->launcherState() == HookLauncher::HookLauncherState::Idle;
        now.diving = launcher->launcherState() == HookLauncher::HookLauncherState::Firing;
    }
    now.scaling = live(scaling_) != nullptr;
    const CustomerManager* customers = CustomerManager::Instance.get();
    now.feeding = customers && customers->feedingLocked();
    now.shop = live(shop_) != nullptr;
    return now;
}

bool FirstTimeHints::met(HintId id, const Moment& now) {
    switch (id) {
        case HintId::Walk: return now.launcherIdle;
        case HintId::FishingZone: return now.zone == InterationsHandler::kFishingZone;
        case HintId::ScalingZone: return now.zone == InterationsHandler::kScalingZone;
        case HintId::FeedingZone: return now.zone == InterationsHandler::kFeedingZone;
        case HintId::Dive: return now.diving;
        case HintId::Scaling: return now.scaling;
        case HintId::Feeding: return now.feeding;
        case HintId::Shop: return now.shop;
        case HintId::Count: break;
    }
    return false;
}

std::optional<HintId> FirstTimeHints::due() const {
    // The cheap tests come first; look() runs only while some hint is unseen and the game is in
    // play.
    if (std::find(seen_.begin(), seen_.end(), false) == seen_.end()) return std::nullopt;  // all met before
    const PlayerStats* stats = PlayerStats::Instance.get();
    if (!stats || !stats->inGame) return std::nullopt;
    if (const PauseMenu* pause = pauseMenu.get(); pause && pause->paused()) return std::nullopt;
    if (live(mainMenu_)) return std::nullopt;
    const Moment now = look();
    // Table order decides when several moments hold at once: an idle launcher in the fishing zone
    // gives Walk first if both are unseen.
    for (const HintInfo& hint : AllHints())
        if (!seen_[static_cast<std::size_t>(hint.id)] && met(hint.id, now)) return hint.id;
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
    // Equal values mean the panel is in the wrong state: active while covered, or hidden while
    // uncovered. Once switched they differ, so setActive is not called every frame.
    if (hintPanel && hintPanel->activeSelf() == covered) hintPanel->setActive(!covered);
    if (covered) return;
    // Unscaled time, so the game's time scale does not stretch the hint. The return above stops
    // the count while paused: a hint with 3 seconds left still has 3 on resume.
    secondsLeft_ -= world().time().unscaledDeltaTime;
    if (secondsLeft_ <= 0.0f) Skip();
}
