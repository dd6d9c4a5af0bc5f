/*
 * Stands in for an ad network by turning requests into timed cards. A request fills placement_ or
 * video_, update() counts both down once a frame, and overlay() works out which card to draw and
 * where, without changing the countdowns. Every end of a video, refusals included, goes through
 * finishVideo, and the base class runs the callback later. The wait between videos lives in
 * videoWait_; the preference store only carries the time of the last watched video across
 * restarts.
 */
#include "engine/ads/desktop_ad_service.h"

#include "platform/overlay_layout.h"
#include "platform/preference_store.h"
#include "platform/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

namespace fg {

namespace {

// A countdown that lands a rounding error above zero has still run out.
constexpr float kSlack = 1e-5f;

// Banner slots of 280x54 reference pixels along the edges: at the top between the money
// and the top right buttons (above the shop's window), under the money, at the bottom
// between the touch keys (below the shop's window), and under the collection button.
constexpr std::array<ScreenRect, 4> kPlacementSlots{{
    {{592.0f, 4.0f}, {872.0f, 58.0f}},
    {{16.0f, 100.0f}, {296.0f, 154.0f}},
    {{500.0f, 662.0f}, {780.0f, 716.0f}},
    {{984.0f, 236.0f}, {1264.0f, 290.0f}},
}};

}  // namespace

std::string AdCard::caption() const { return caption(nullptr); }

// The name and the seconds are passed to every format, including those that use neither, so a
// translation may use {0} and {1} freely.
std::string AdCard::caption(const std::function<std::string(const std::string&, const std::string&)>& translate) const {
    const auto text = [&](const char* key, const char* english) { return translate ? translate(key, english) : english; };
    const std::string format =
        !rewardedVideo ? text(banner ? "ad.card.banner" : "ad.card", banner ? "Banner ad slot (simulated)" : "Ad slot (simulated)")
                       : text("ad.card.video", "Rewarded video: {1} s left (Esc closes it, without the reward)");
    // Rounded up, so the last second reads 1 rather than 0: 3.2 s left shows 4. Taking off kSlack
    // first keeps a rounding error above 4.0 from showing as 5.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft - kSlack)));
    try {
        return fmt::format(fmt::runtime(format), name, seconds);
    } catch (const fmt::format_error&) {
        return format;  // a translation with broken placeholders still shows
    }
}

std::string AdCard::badge(const std::function<std::string(const std::string&, const std::string&)>& translate) {
    return translate ? translate("ad.badge", "Ad") : std::string("Ad");
}

std::span<const ScreenRect> DesktopAdService::placementSlots() { return kPlacementSlots; }

std::string DesktopAdService::captionOf(const AdCard& card) const { return card.caption(translate_); }

DesktopAdService::DesktopAdService(World& world) : DesktopAdService(world, Settings{}) {}

DesktopAdService::DesktopAdService(World& world, Settings settings) : AdService(world), settings_(settings) {}

// For a placement this gives the first slot only; overlay() picks the slot really used. A video's
// card covers the middle 60% of the width and 50% of the height.
ScreenRect DesktopAdService::cardBox(const Viewport& viewport, bool rewardedVideo) {
    if (!rewardedVideo) return slotOnScreen(viewport, kPlacementSlots.front());
    const glm::vec2 origin = viewport.area.min;
    const glm::vec2 size = viewport.area.size();
    return {origin + size * glm::vec2(0.2f, 0.25f), origin + size * glm::vec2(0.8f, 0.75f)};
}

// Both lengths derive from the viewport's height, which keeps the button square. At a height of
// 720 it is 57.6 wide and sits 14.4 in from the card's top and right edges. update() tests presses
// against this same box.
ScreenRect DesktopAdService::closeButtonBox(const Viewport& viewport) {
    const ScreenRect card = cardBox(viewport, true);
    const float side = viewport.area.size().y * 0.08f;
    const float inset = viewport.area.size().y * 0.02f;
    const glm::vec2 topRight(card.max.x - inset, card.min.y + inset);
    return {{topRight.x - side, topRight.y}, {topRight.x, topRight.y + side}};
}

std::optional<AdCard> DesktopAdService::overlay() const {
    // A running video hides the placement's card, but the placement is kept and can show again if
    // it has time left.
    const std::optional<Showing>& showing = video_ ? video_ : placement_;
    if (!showing) return std::nullopt;
    AdCard card = showing->card;
    const Viewport viewport = viewportOf(world());
    if (card.rewardedVideo) {
        // The player asked for this one: it takes the middle of the screen until it ends.
        card.box = cardBox(viewport, true);
        card.closeButton = closeButtonBox(viewport);
        return card;
    }
    // Gathers the UI's rectangles and then the play's, since a slot has to be clear of both.
    keepClearScratch_.clear();
    collectKeepClear(world(), keepClearScratch_, nullptr, true);  // and off the windows and panels
    const std::span<const ScreenRect> play = keepClear();
    keepClearScratch_.insert(keepClearScratch_.end(), play.begin(), play.end());
    const std::optional<std::size_t> slot = firstClearSlot(viewport, kPlacementSlots, keepClearScratch_);
    if (!slot) return std::nullopt;  // it waits, unseen, rather than cover anything
    card.box = slotOnScreen(viewport, kPlacementSlots[*slot]);
    return card;
}

std::int64_t DesktopAdService::now() const {
    if (settings_.wallClock) return settings_.wallClock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Any wait already running is dropped first, so what the store holds decides alone. Without a
// stored time, or with an unreadable one, the next video is available at once.
void DesktopAdService::useCapStore(PreferenceStore* store) {
    capStore_ = store;
    videoWait_ = 0.0f;
    if (!store) return;
    const std::optional<std::string> text = store->getString(kLastVideoKey);
    if (!text) return;
    std::int64_t watchedAt = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, watchedAt);
    // The whole text must be a number: "123abc" parses as 123 but stops early, and is rejected
    // here.
    if (error != std::errc() || stop != end) {
        world().log().warning(std::string("Ignoring ") + kLastVideoKey + " '" + *text + "': not a whole number of seconds");
        return;
    }
    // With a cap of 180, a video watched at 1000 and a clock at 1060 leave a wait of 120. A stored
    // time of 2000 gives a negative age, which counts as 0, so the full 180 applies. Subtracting
    // as doubles avoids integer overflow on an extreme stored value.
    const double since = std::max<double>(0.0, static_cast<double>(now()) - static_cast<double>(watchedAt));
    videoWait_ = static_cast<float>(std::clamp(settings_.videoCapSeconds - since, 0.0, double(settings_.videoCapSeconds)));
}

void DesktopAdService::videoWatched() {
    videoWait_ = settings_.videoCapSeconds;
    if (capStore_) capStore_->setString(kLastVideoKey, std::to_string(now()));
}

// Closing early does not call videoWatched(), so no wait starts and another video may be requested
// straight away.
void DesktopAdService::closeVideo() {
    if (!video_) return;
    finishVideo(video_->video, false);
    video_.reset();
}

void DesktopAdService::placementRequested(const AdRequest& request) {
    if (!settings_.enabled) return;
    world().log().message("Ad placement shown: " + request.name + (request.banner ? " (banner)" : ""));
    AdCard card;
    card.name = request.name;
    card.banner = request.banner;
    card.secondsLeft = settings_.cardSeconds;
    // A new placement replaces one still showing, and the countdown starts over.
    placement_ = Showing{card, 0, world().time().frameCount};
}

// Each refusal must report false through finishVideo; otherwise the request would stay pending and
// its callback would never run. The request's own frame is stored with the card so that update()
// can skip it.
void DesktopAdService::videoRequested(VideoId id, const AdRequest& request) {
    if (!settings_.enabled) {
        finishVideo(id, false);
        return;
    }
    if (videoWait_ > kSlack) {
        world().log().message("Rewarded video '" + request.name + "' refused: no video available for " +
                              std::to_string(static_cast<int>(std::ceil(videoWait_))) + " s");
        finishVideo(id, false);
        return;
    }
    if (video_) {
        world().log().warning("Rewarded video '" + request.name + "' refused: '" + video_->card.name +
                              "' is still showing");
        finishVideo(id, false);
        return;
    }
    AdCard card;
    card.name = request.name;
    card.rewardedVideo = true;
    card.secondsLeft = settings_.videoSeconds;
    video_ = Showing{card, id, world().time().frameCount};
}

void DesktopAdService::update() {
    const Time& time = world().time();
    // Lowered before the video below can finish, so a wait started by videoWatched() in this call
    // begins at its full length.
    videoWait_ = std::max(0.0f, videoWait_ - time.unscaledDeltaTime);
    if (placement_ && placement_->frame < time.frameCount) {
        // Runs whether or not overlay() found a slot or a video covers the card. A 2 s card
        // requested in frame 10, at 0.25 s a frame, is gone after the update of frame 18.
        placement_->card.secondsLeft -= time.unscaledDeltaTime;
        if (placement_->card.secondsLeft <= kSlack) placement_.reset();
    }
    // The countdown (and the close key) start in the frame after the request, the first
    // one in which the card has been on screen.
    if (!video_ || video_->frame >= time.frameCount) return;
    const Input& input = world().input();
    // Checked before the countdown, so closing in the frame that would have finished the video
    // still means no reward.
    if (input.pressed(Key::Escape) ||
        (input.pointerPressed() && closeButtonBox(viewportOf(world())).contains(input.pointer()))) {
        closeVideo();
        return;
    }
    video_->card.secondsLeft -= time.unscaledDeltaTime;
    if (video_->card.secondsLeft <= kSlack) {
        // The id is read from video_, so this has to come before the reset.
        finishVideo(video_->video, true);
        video_.reset();
        videoWatched();
    }
}

}  // namespace fg
