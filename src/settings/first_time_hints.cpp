#include "settings/first_time_hints.h"

#include "boat/interations_handler.h"
#include "boat/main_menu.h"
#include "collection/collection_screen.h"
#include "customers/customer_manager.h"
#include "fishing/hook_launcher.h"
#include "localization/translate_or.h"
#include "platform/game_object.h"
#include "platform/overlay_layout.h"
#include "prompts/play_area.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "settings/pause_menu.h"
#include "shop/shop_menu.h"
#include "state/game_prefs.h"
#include "state/player_stats.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The component when it is there and active and enabled, as a search of the active ones
// would find it.
template <class T>
const T* live(const fg::Ref<T>& ref) {
    const T* c = ref.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// 680x76 reference pixels each: under the money, a row lower, low on the right above the
// sea (in the shop: under its cards, beside its video button), top right, and mid-screen.
constexpr std::array<fg::ScreenRect, 5> kSlots{{
    {{16.0f, 100.0f}, {696.0f, 176.0f}},
    {{16.0f, 184.0f}, {696.0f, 260.0f}},
    {{400.0f, 566.0f}, {1080.0f, 642.0f}},
    {{584.0f, 8.0f}, {1264.0f, 84.0f}},
    {{300.0f, 300.0f}, {980.0f, 376.0f}},
}};

}  // namespace

std::span<const fg::ScreenRect> FirstTimeHints::Slots() { return kSlots; }

void FirstTimeHints::place() {
    placed_.reset();
    fg::GameObject* panel = hintPanel.get();
    if (!panel) return;
    keepClear_.clear();
    fg::collectKeepClear(world(), keepClear_, panel);
    if (const PlayArea* play = playArea_.get()) keepClear_.insert(keepClear_.end(), play->rects().begin(), play->rects().end());
    const fg::Viewport viewport = fg::viewportOf(world());
    // The slot it is in while that stays clear, so that it does not hop about.
    std::optional<std::size_t> slot;
    if (slot_ && fg::firstClearSlot(viewport, std::span(kSlots).subspan(*slot_, 1), keepClear_)) slot = slot_;
    else slot = fg::firstClearSlot(viewport, kSlots, keepClear_);
    slot_ = slot;
    if (panel->activeSelf() != slot.has_value()) panel->setActive(slot.has_value());
    if (!slot) return;
    if (auto* rect = panel->getComponent<fg::UIRect>()) {
        const fg::ScreenRect& r = kSlots[*slot];
        rect->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->setPivot({0.0f, 1.0f});
        rect->setAnchoredPosition({r.min.x, -r.min.y});
        rect->setSizeDelta(r.size());
    }
    placed_ = fg::slotOnScreen(viewport, kSlots[*slot]);
    if (PlayArea* play = playArea_.get()) play->alsoKeepClear(*placed_);
}

bool FirstTimeHints::covered() const {
    const PauseMenu* pause = pauseMenu.get();
    const CollectionScreen* collection = collection_.get();
    return (pause && pause->paused()) || (collection && collection->isOpen());
}

void FirstTimeHints::onStart() {
    playArea_ = gameObject().getComponent<PlayArea>();
    collection_ = world().findObjectOfType<CollectionScreen>(true);
    fg::World& w = world();
    zones_ = w.findObjectOfType<InterationsHandler>(true);
    launcher_ = w.findObjectOfType<HookLauncher>(true);
    scaling_ = w.findObjectOfType<ScalingSceneManager>(true);
    shop_ = w.findObjectOfType<ShopMenu>(true);
    mainMenu_ = w.findObjectOfType<MainMenu>(true);
    if (hintPanel) hintPanel->setActive(false);
    if (!GamePrefs::BoundStore()) return;
    for (const HintInfo& hint : AllHints()) seen_[static_cast<std::size_t>(hint.id)] = HintSeen(hint.id);
}

void FirstTimeHints::Skip() {
    showing_.reset();
    placed_.reset();
    slot_.reset();
    if (hintPanel) hintPanel->setActive(false);
}

void FirstTimeHints::show(HintId id) {
    MarkHintSeen(id);
    seen_[static_cast<std::size_t>(id)] = true;
    showing_ = id;
    secondsLeft_ = kShowSeconds;
    const HintInfo& info = HintInfoOf(id);
    if (fg::Text* label = hintText.get()) label->setText(TranslateOr(info.textKey, info.fallback));
    world().log().message(std::string("Hint shown: ") + info.key);
    place();
}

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
    if (std::find(seen_.begin(), seen_.end(), false) == seen_.end()) return std::nullopt;  // all met before
    const PlayerStats* stats = PlayerStats::Instance.get();
    if (!stats || !stats->inGame) return std::nullopt;
    if (covered()) return std::nullopt;
    if (live(mainMenu_)) return std::nullopt;
    const Moment now = look();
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
    // Behind the pause panel or the collection the hint waits, hidden, and comes back after.
    if (covered()) {
        placed_.reset();
        if (hintPanel && hintPanel->activeSelf()) hintPanel->setActive(false);
        return;
    }
    place();
    secondsLeft_ -= world().time().unscaledDeltaTime;
    if (secondsLeft_ <= 0.0f) Skip();
}
