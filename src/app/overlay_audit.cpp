/*
 * Records, frame by frame, which overlays were on screen and what they covered. Each render pass
 * looks up the hint, the touch controls, the ad card, the tip and the dive's summary, notes the
 * name of each one showing and tests its rectangle against buttons, touch buttons, texts and the
 * play area. The hint goes first because its rectangle is kept for the tests of the ad card, tip
 * and summary that follow. The results pile up over the run until report() hands them to the dump.
 */
#include "app/overlay_audit.h"

#include "engine/ads/desktop_ad_service.h"
#include "fishing/dive_summary.h"
#include "platform/game_object.h"
#include "platform/overlay_layout.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"
#include "prompts/play_area.h"
#include "prompts/text_tip.h"
#include "settings/first_time_hints.h"

#include <algorithm>

namespace fg::app {

namespace {

constexpr const char* kTipOverlay = "Tip";
constexpr const char* kDiveSummaryOverlay = "Dive Summary";

// A null root matches nothing, so an overlay without an object of its own is tested against
// everything.
bool onOrUnder(const GameObject& object, const GameObject* root) {
    return root && (&object == root || object.transform().isChildOf(root->transform()));
}

// Built from the object upwards by putting each parent in front: "Button", then "Panel/Button",
// then "Canvas/Panel/Button".
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->name() + "/" + path;
    return path;
}

// The rectangle a UI element fills: its own, or that of the nearest parent with one.
std::optional<ScreenRect> rectOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const UIRect* r = t->gameObject().getComponent<UIRect>()) return r->screenRect();
    return std::nullopt;
}

}  // namespace

// Keeps each name once, in the order of first appearance.
void OverlayAudit::noteSeen(const std::string& overlay) {
    if (std::find(seen_.begin(), seen_.end(), overlay) == seen_.end()) seen_.push_back(overlay);
}

// Objects on or under the overlay's own root are skipped, or its own texts and buttons would count
// as covered. An overlap that lasts is added again in every frame, with that frame's number.
void OverlayAudit::check(const std::string& overlay, const ScreenRect& box, const GameObject* own, bool againstHint) {
    const auto note = [&](const std::string& over) {
        overlaps_.push_back({{"frame", world_.time().frameCount}, {"overlay", overlay}, {"over", over}});
    };
    const auto test = [&](const Component& c) {
        if (onOrUnder(c.gameObject(), own)) return;
        if (const std::optional<ScreenRect> r = rectOf(c.gameObject()); r && overlaps(box, *r)) note(pathOf(c.gameObject()));
    };
    for (const Button* b : world_.findObjectsOfType<Button>())
        if (b->enabled()) test(*b);
    for (const TouchButton* t : world_.findObjectsOfType<TouchButton>())
        if (t->enabled()) test(*t);
    // An empty text draws nothing, so its rectangle cannot be covered.
    for (const Text* t : world_.findObjectsOfType<Text>())
        if (t->enabled() && !t->text().empty()) test(*t);
    if (const PlayArea* play = world_.findObjectOfType<PlayArea>())
        for (const ScreenRect& r : play->rects())
            if (overlaps(box, r)) note("play");
    if (againstHint)
        for (const ScreenRect& r : hint_)
            if (overlaps(box, r)) note("hint");
}

void OverlayAudit::render() {
    // Emptied each frame so that a hint that has gone is not tested against.
    hint_.clear();
    if (const FirstTimeHints* hints = world_.findObjectOfType<FirstTimeHints>()) {
        if (const auto showing = hints->showing(); showing && hints->placed()) {
            const std::string name = HintInfoOf(*showing).key;
            noteSeen(name);
            check(name, *hints->placed(), hints->hintPanel.get(), false);
            // Stored only after the hint's own check, and used by the later ones.
            hint_.push_back(*hints->placed());
        }
    }
    // The touch controls, once shown, stay off the play and everything else on screen.
    if (world_.input().touchSeen())
        for (const TouchButton* t : world_.findObjectsOfType<TouchButton>()) {
            const std::optional<ScreenRect> box = t->enabled() ? rectOf(t->gameObject()) : std::nullopt;
            if (!box) continue;
            const std::string path = pathOf(t->gameObject());
            noteSeen(path);
            const glm::vec2 size = box->size();
            // Indexing creates a null entry the first time a path is seen. After that the size
            // with the smallest area is kept: 100 by 40 (4000) gives way to 60 by 50 (3000), but
            // not to 90 by 50 (4500).
            const Json& smallest = touchSizes_[path];
            if (smallest.is_null() || size.x * size.y < smallest[0].get<float>() * smallest[1].get<float>())
                touchSizes_[path] = {size.x, size.y};
            check(path, *box, &t->gameObject(), false);
        }
    if (const auto* ads = world_.system<DesktopAdService>())
        if (const std::optional<AdCard> card = ads->overlay(); card && !card->rewardedVideo) {
            noteSeen(card->name);
            check(card->name, card->box, nullptr, true);
        }
    // The tip, once it rests in its place (its slide up passes over whatever is below).
    if (const TextTip* tip = world_.findObjectOfType<TextTip>())
        if (const std::optional<ScreenRect> box = tip->restingBox()) {
            noteSeen(kTipOverlay);
            check(kTipOverlay, *box, tip->panelObject(), true);
        }
    // The dive's summary, from the hook's way up to the camera's blend back to the deck.
    if (const DiveSummary* summary = world_.findObjectOfType<DiveSummary>(); summary && summary->showing())
        if (const std::optional<ScreenRect> box = rectOf(*summary->panel())) {
            noteSeen(kDiveSummaryOverlay);
            check(kDiveSummaryOverlay, *box, summary->panel(), true);
        }
}

Json OverlayAudit::report() const { return {{"seen", seen_}, {"overlaps", overlaps_}, {"touchSizes", touchSizes_}}; }

}  // namespace fg::app
