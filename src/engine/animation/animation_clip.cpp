/*
 * Maps a running time to a place in a clip: duration gives the span, clipTime wraps or clamps the
 * time into it, and frameAt turns that into a frame index.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

namespace fg {

// A positive length wins. Otherwise the longer of frames and curves counts: 6 frames at 12 per
// second last 0.5 s, but a last key at 0.8 makes it 0.8.
float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    float seconds = frameRate > 0.0f ? static_cast<float>(frames.size()) / frameRate : 0.0f;
    for (const ClipTrack& t : tracks)
        if (!t.curve.empty()) seconds = std::max(seconds, t.curve.keys().back().time);
    return seconds;
}

float AnimationClip::clipTime(float seconds) const {
    const float d = duration();
    if (d <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(seconds, 0.0f, d);
    // fmod keeps the sign, so -0.25 in a 1 s clip becomes 0.75 below.
    const float wrapped = std::fmod(seconds, d);
    return wrapped < 0.0f ? wrapped + d : wrapped;
}

int AnimationClip::frameAt(float seconds) const {
    if (frames.empty()) return -1;
    const int count = static_cast<int>(frames.size());
    const float t = clipTime(seconds);
    // With 4 frames at 10 per second and length 1, time 0.65 gives index 6: frame 2 when looping,
    // else 3.
    const int index = frameRate > 0.0f ? static_cast<int>(std::floor(t * frameRate)) : 0;
    // A loop wraps by frames (the clip may be longer than its frames); a held clip keeps
    // its last frame.
    return loop ? index % count : std::min(index, count - 1);
}

const AnimationClip* AnimatorController::clip(std::string_view name) const {
    for (const auto& c : clips)
        if (c && c->name() == name) return c.get();
    return nullptr;
}

std::string AnimatorController::toString() const { return name() + " (AnimatorController)"; }

}  // namespace fg
