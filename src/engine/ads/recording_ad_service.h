#pragma once
// A fake ad service for tests: it shows nothing, keeps every request (requests()), and
// ends rewarded videos as told: completed or closed on the next frame, or held until
// the test calls finishHeldVideos.
#include "platform/ads.h"

#include <string>
#include <vector>

namespace fg {

class RecordingAdService : public AdService {
public:
    enum class VideoOutcome { Complete, Close, Hold };

    explicit RecordingAdService(World& world, VideoOutcome outcome = VideoOutcome::Complete)
        : AdService(world), outcome_(outcome) {}

    void setVideoOutcome(VideoOutcome outcome) { outcome_ = outcome; }
    // Ends every held video; the callbacks run in the next late phase.
    void finishHeldVideos(bool completed);

    // The names of the placement requests, in order.
    std::vector<std::string> placements() const;
    // The names of the rewarded video requests, in order.
    std::vector<std::string> videos() const;

protected:
    void placementRequested(const AdRequest&) override {}
    void videoRequested(VideoId id, const AdRequest& request) override;

private:
    VideoOutcome outcome_;
    std::vector<VideoId> held_;
};

}  // namespace fg
