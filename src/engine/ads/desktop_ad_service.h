#pragma once
// The ad service of desktop builds and headless runs: no ad network. A placement shows
// for a short while as a small card that looks like an ad slot ("Ad slot (simulated)" in
// the player's language; its name goes to the log and the dump only), in the first of a
// few banner slots along the screen's edges that leaves every control, every label and
// the play clear, and not at all while none does; a rewarded video is a countdown card that pays the reward
// when it runs out, or none when the player closes it early (Escape, or the card's close
// button through closeVideo()). Countdowns run on the frames' real time, so a headless
// run, with its fixed frame time, completes a video after the same number of frames
// every time. A press of the pointer on the card's close button closes the video too.
// With ads off, placements are ignored and every video reports "not
// completed" on the next frame; the requests are still listed in requests().
//
// Like a real network, it caps rewarded videos: after one is watched to its end the next
// comes only `videoCapSeconds` later (frames' real time); a request before then is refused
// ("no video available") and pays nothing. With a store given (useCapStore), the moment of
// the last watched video is kept there by the wall clock, so a restart resumes the wait
// instead of starting afresh; time away from the game counts toward it, as it would with a
// network.
//
// The service draws nothing itself: the window's renderer draws overlay() each frame,
// on top of the UI, in the rectangles the card gives.
#include "platform/ads.h"
#include "platform/render.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>
#include <string>

namespace fg {

class PreferenceStore;

struct AdCard {
    std::string name;         // the placement or video
    bool banner = false;      // a placement shown with its banner option
    bool rewardedVideo = false;
    float secondsLeft = 0.0f; // of the card's display, or of the video's countdown
    ScreenRect box;                         // the card, screen pixels
    std::optional<ScreenRect> closeButton;  // videos: the close button in the card's corner
    // "Ad slot (simulated)", "Banner ad slot (simulated)", "Rewarded video: 4 s left (Esc
    // closes it, without the reward)"
    std::string caption() const;
    // The same in the player's language: `translate(key, english)` gives the format of
    // "ad.card", "ad.card.banner" or "ad.card.video" ({0} the name, {1} the seconds left).
    std::string caption(const std::function<std::string(const std::string& key, const std::string& english)>& translate) const;
    // The card's small tag, "Ad" ("ad.badge").
    static std::string badge(const std::function<std::string(const std::string& key, const std::string& english)>& translate);
};

class DesktopAdService : public AdService {
public:
    struct Settings {
        bool enabled = true;          // false: --ads off
        float cardSeconds = 2.0f;     // how long a placement's card stays, real time
        float videoSeconds = 5.0f;    // a rewarded video's countdown, real time
        float videoCapSeconds = 180.0f;  // after a watched video, none for this long
        // Seconds since 1970 (the system clock when empty): dates the last watched video.
        std::function<std::int64_t()> wallClock = nullptr;
    };
    // Where the wall-clock second of the last watched video is kept, as decimal text.
    static constexpr const char* kLastVideoKey = "Ads.LastVideoAt";
    using Translator = std::function<std::string(const std::string& key, const std::string& english)>;

    explicit DesktopAdService(World& world);
    DesktopAdService(World& world, Settings settings);

    const Settings& settings() const { return settings_; }
    // The card to draw now: a running video's, else the latest placement's where a slot
    // is clear; none while nothing shows (and always none with ads off). Laid out in the
    // world's viewport.
    std::optional<AdCard> overlay() const;
    // A placement's slots, reference pixels (origin top left), in the order they are tried.
    static std::span<const ScreenRect> placementSlots();
    // A rewarded video's card: large and centred, its close button in the top right corner.
    static ScreenRect cardBox(const Viewport& viewport, bool rewardedVideo);
    static ScreenRect closeButtonBox(const Viewport& viewport);
    // The card's texts in the player's language (see AdCard::caption); English without one.
    void setTranslator(Translator translate) { translate_ = std::move(translate); }
    std::string captionOf(const AdCard& card) const;
    std::string badgeText() const { return AdCard::badge(translate_); }
    // The player closed the running video: it ends without reward.
    void closeVideo();

    // Keeps the cap's clock in `store` (may be null: the cap then lasts for this run only)
    // and takes up a wait left by an earlier run. A stored moment in the future (the clock
    // was set back) counts as just now; text that is not a number counts as no video yet.
    void useCapStore(PreferenceStore* store);
    float secondsUntilNextVideo() const override { return videoWait_; }

protected:
    void placementRequested(const AdRequest& request) override;
    void videoRequested(VideoId id, const AdRequest& request) override;
    void update() override;

private:
    struct Showing {
        AdCard card;
        VideoId video = 0;
        std::uint64_t frame = 0;  // the request's frame; the countdown starts after it
    };

    std::int64_t now() const;
    void videoWatched();

    Settings settings_;
    PreferenceStore* capStore_ = nullptr;
    float videoWait_ = 0.0f;  // seconds until the next video may be shown
    Translator translate_;
    std::optional<Showing> placement_;
    std::optional<Showing> video_;
    mutable std::vector<ScreenRect> keepClearScratch_;  // reused each frame a card shows
};

}  // namespace fg
