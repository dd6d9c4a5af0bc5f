/*
 * Records ad requests and hands the results of rewarded videos back to the game. Each request is
 * appended to requests_ and passed to a virtual hook, where the concrete service acts on it. That
 * service reports through finishVideo, which only notes the outcome; lateFrame then runs the
 * callbacks. A video's id is its index in requests_, so entries there must not be removed or
 * reordered.
 */
#include "platform/ads.h"

#include <stdexcept>

namespace fg {

AdService::AdService(World& world) : world_(world) {}

AdService::~AdService() = default;

AdService* AdService::find(World& world) { return world.system<AdService>(); }

AdService& AdService::of(World& world) {
    if (AdService* s = find(world)) return *s;
    throw std::logic_error("this world has no ad service: add one with World::addSystem (the app's wiring does)");
}

void AdService::showPlacement(const std::string& name, bool banner) {
    requests_.push_back({AdRequest::Kind::Placement, name, banner, std::nullopt});
    placementRequested(requests_.back());
}

void AdService::showRewardedVideo(const std::string& name, std::function<void(bool)> onDone, const Object* owner) {
    const VideoId id = requests_.size();
    requests_.push_back({AdRequest::Kind::RewardedVideo, name, false, std::nullopt});
    videos_.push_back({id, std::move(onDone), owner ? owner->lifeToken() : nullptr, world_.time().frameCount,
                       std::nullopt});
    videoRequested(id, requests_.back());
}

void AdService::setKeepClear(std::span<const ScreenRect> rects) {
    keepClear_.assign(rects.begin(), rects.end());
    keepClearFrame_ = world_.time().frameCount;
}

// Rectangles set in frame 10 are returned in frames 10 and 11; from frame 12 on the result is
// empty until new ones are set.
std::span<const ScreenRect> AdService::keepClear() const {
    // The frame's own, or the last frame's while this frame's game step has not run yet.
    if (keepClearFrame_ + 1 < world_.time().frameCount) return {};
    return keepClear_;
}

// The first outcome stands: a second call for the same video changes nothing, nor does one for a
// video already delivered.
void AdService::finishVideo(VideoId id, bool completed) {
    for (PendingVideo& v : videos_)
        if (v.id == id && !v.outcome) v.outcome = completed;
}

void AdService::lateFrame() {
    update();
    const std::uint64_t frame = world_.time().frameCount;
    // Index loop over a vector that callbacks may append to (a new video request).
    for (std::size_t i = 0; i < videos_.size(); ++i) {
        // A video refused in the very call that requested it still waits for a later frame, so
        // onDone does not run inside showRewardedVideo.
        if (!videos_[i].outcome || videos_[i].frame >= frame) continue;
        // Taken out before the callback runs, because a new request made there may reallocate
        // videos_. At i = 0 the decrement wraps around and the loop's increment brings it back to
        // 0.
        PendingVideo v = std::move(videos_[i]);
        videos_.erase(videos_.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        requests_[v.id].completed = *v.outcome;
        // The outcome is recorded in requests_ even when the callback is dropped because its owner
        // is gone.
        if (!v.onDone || (v.owner && !v.owner->object)) continue;
        try {
            v.onDone(*v.outcome);
        } catch (const std::exception& e) {
            world_.log().error("Rewarded video '" + requests_[v.id].name + "' callback failed: " + e.what());
        } catch (...) {
            world_.log().error("Rewarded video '" + requests_[v.id].name + "' callback failed: unknown exception");
        }
    }
}

}  // namespace fg
