/*
 * Answers each rewarded video by the outcome set when the request arrives: finished at once
 * through finishVideo, or its id kept in held_ until finishHeldVideos ends the whole batch with
 * one result. The name lists are filtered afresh from requests() on each call.
 */
#include "engine/ads/recording_ad_service.h"

namespace fg {

void RecordingAdService::finishHeldVideos(bool completed) {
    for (VideoId id : held_) finishVideo(id, completed);
    held_.clear();
}

std::vector<std::string> RecordingAdService::placements() const {
    std::vector<std::string> names;
    for (const AdRequest& r : requests())
        if (r.kind == AdRequest::Kind::Placement) names.push_back(r.name);
    return names;
}

std::vector<std::string> RecordingAdService::videos() const {
    std::vector<std::string> names;
    for (const AdRequest& r : requests())
        if (r.kind == AdRequest::Kind::RewardedVideo) names.push_back(r.name);
    return names;
}

void RecordingAdService::videoRequested(VideoId id, const AdRequest&) {
    switch (outcome_) {
        case VideoOutcome::Complete: finishVideo(id, true); break;
        case VideoOutcome::Close: finishVideo(id, false); break;
        case VideoOutcome::Hold: held_.push_back(id); break;
    }
}

}  // namespace fg
