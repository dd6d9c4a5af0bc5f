#pragma once
// The advertising service: placements shown by name, and rewarded videos that report
// whether they were watched to the end.
//
//   fg::AdService::of(world()).showPlacement("OpenShop");
//   fg::AdService::of(world()).showRewardedVideo("WatchAddFunds", [this](bool done) {
//       if (done) AddFunds();
//   }, this);
//
// The service is an EngineSystem of the world (the app's wiring adds one). Every
// request is kept in order in requests(), whatever the service does with it, so tests
// and the headless state dump can list what the game asked for.
#include "platform/render.h"
#include "platform/world.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fg {

struct AdRequest {
    enum class Kind { Placement, RewardedVideo };
    Kind kind = Kind::Placement;
    std::string name;
    bool banner = false;             // placements: the banner option
    std::optional<bool> completed;   // rewarded videos: the outcome, once reported
    bool operator==(const AdRequest&) const = default;
};

class AdService : public EngineSystem {
public:
    explicit AdService(World& world);
    ~AdService() override;

    // The world's service, or nullptr.
    static AdService* find(World& world);
    // The world's service; throws std::logic_error when the world has none.
    static AdService& of(World& world);

    // Shows the placement `name`; nothing comes back.
    void showPlacement(const std::string& name, bool banner = false);
    // Shows the rewarded video `name`. `onDone` is called exactly once on the main thread,
    // from the late phase of a later frame (never inside this call): true when the video
    // was watched to its end (give the reward), false when it was closed early, refused,
    // or ads are off. When `owner` is given and is destroyed before then, the callback is
    // dropped. An exception escaping the callback is logged.
    void showRewardedVideo(const std::string& name, std::function<void(bool completed)> onDone,
                           const Object* owner = nullptr);

    const std::vector<AdRequest>& requests() const { return requests_; }
    // Seconds until the network has a rewarded video again (0: one is available now). A
    // request made before then is refused and reports "not completed".
    virtual float secondsUntilNextVideo() const { return 0.0f; }
    // True while a rewarded video waits for its outcome or its callback.
    bool videoPending() const { return !videos_.empty(); }

    void lateFrame() final;

    // The play's own rectangles this frame (screen pixels: the hook, the cook, the fish
    // being scaled, a hint on screen), which the service's cards, where it draws any,
    // leave clear. The game hands them over every frame; older ones no longer count.
    void setKeepClear(std::span<const ScreenRect> rects);
    std::span<const ScreenRect> keepClear() const;

protected:
    using VideoId = std::size_t;  // the index of the video's request in requests()

    virtual void placementRequested(const AdRequest& request) = 0;
    virtual void videoRequested(VideoId id, const AdRequest& request) = 0;
    // Each late phase, before finished videos are reported.
    virtual void update() {}
    // Ends video `id` with its outcome; the callback runs in the late phase of the first
    // frame after the request's frame. Later reports of the same video are ignored.
    void finishVideo(VideoId id, bool completed);
    World& world() const { return world_; }

private:
    struct PendingVideo {
        VideoId id;
        std::function<void(bool)> onDone;
        std::shared_ptr<LifeToken> owner;
        std::uint64_t frame;
        std::optional<bool> outcome;
    };

    World& world_;
    std::vector<ScreenRect> keepClear_;
    std::uint64_t keepClearFrame_ = 0;
    std::vector<AdRequest> requests_;
    std::vector<PendingVideo> videos_;
};

}  // namespace fg
