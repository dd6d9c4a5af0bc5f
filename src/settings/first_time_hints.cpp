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
#include <glm/common.hpp>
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

// Beside the hook: a narrower panel, its text in more lines, clear of the hook's box.
constexpr glm::vec2 kBesideSize{520.0f, 112.0f};
constexpr float kBesideGap = 16.0f;
// The hint's text fills the panel but for its padding and the Skip button on the right.
constexpr glm::vec2 kTextInset{148.0f, 4.0f};

}  // namespace

std::span<const fg::ScreenRect> FirstTimeHints::Slots() { return kSlots; }

std::span<const fg::ScreenRect> FirstTimeHints::slotsNow(const fg::Viewport& viewport) {
    std::size_t count = 0;
    const HookLauncher* launcher = live(launcher_);
    const fg::GameObject* hook = launcher ? launcher->hook() : nullptr;
    const fg::Camera* camera = fg::Camera::main(world());
    const PlayArea* play = playArea_.get();
    if (showing_ == HintId::Dive && hook && camera && play) {
        const glm::vec2 scale = viewport.area.size() / fg::kUiReferenceResolution;
        const glm::vec2 at = (camera->worldToScreenPoint(hook->transform().position()) - viewport.area.min) / scale;
        // The hook's own box in the play, in reference pixels (the water below it included).
        for (const fg::ScreenRect& r : play->rects()) {
            const fg::ScreenRect box{(r.min - viewport.area.min) / scale, (r.max - viewport.area.min) / scale};
            if (at.x <= box.min.x || at.x >= box.max.x || at.y <= box.min.y || at.y >= box.max.y) continue;
            // Its top a little under the hook's height: a catch's line rises above the hook.
            const float top = std::clamp(at.y + kBesideGap, 0.0f, fg::kUiReferenceResolution.y - kBesideSize.y);
            const float right = box.max.x + kBesideGap, left = box.min.x - kBesideGap - kBesideSize.x;
            slotsNow_[count++] = {{right, top}, {right + kBesideSize.x, top + kBesideSize.y}};
            slotsNow_[count++] = {{left, top}, {left + kBesideSize.x, top + kBesideSize.y}};
            break;
        }
    }
    // A place off the screen's edge is no place.
    const auto onScreen = [](const fg::ScreenRect& r) {
        return r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= fg::kUiReferenceResolution.x &&
               r.max.y <= fg::kUiReferenceResolution.y;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (onScreen(slotsNow_[i])) slotsNow_[kept++] = slotsNow_[i];
    besideCount_ = kept;
    for (const fg::ScreenRect& slot : kSlots) slotsNow_[kept++] = slot;
    return std::span(slotsNow_).first(kept);
}

void FirstTimeHints::place() {
    placed_.reset();
    fg::GameObject* panel = hintPanel.get();
    if (!panel) return;
    keepClear_.clear();
    fg::collectKeepClear(world(), keepClear_, panel);
    if (const PlayArea* play = playArea_.get()) keepClear_.insert(keepClear_.end(), play->rects().begin(), play->rects().end());
    const fg::Viewport viewport = fg::viewportOf(world());
    const std::span<const fg::ScreenRect> slots = slotsNow(viewport);
    // The slot it is in while that stays clear, so that it does not hop about; but a place
    // beside the hook, once clear, wins over a fixed one.
    std::optional<std::size_t> slot = fg::firstClearSlot(viewport, slots, keepClear_);
    const bool besideWins = slot && *slot < besideCount_ && (!slot_ || *slot_ >= besideCount_);
    if (slot_ && *slot_ < slots.size() && !besideWins && fg::firstClearSlot(viewport, slots.subspan(*slot_, 1), keepClear_))
        slot = slot_;
    slot_ = slot;
    if (panel->activeSelf() != slot.has_value()) panel->setActive(slot.has_value());
    if (!slot) return;
    const fg::ScreenRect& r = slots[*slot];
    if (auto* rect = panel->getComponent<fg::UIRect>()) {
        rect->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->setPivot({0.0f, 1.0f});
        rect->setAnchoredPosition({r.min.x, -r.min.y});
        rect->setSizeDelta(r.size());
    }
    if (fg::Text* text = hintText.get())
        if (auto* textRect = text->gameObject().getComponent<fg::UIRect>()) textRect->setSizeDelta(r.size() - kTextInset);
    placed_ = fg::slotOnScreen(viewport, r);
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
