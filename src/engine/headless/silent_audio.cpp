/*
 * Works out what would be sounding by arithmetic on a clock, with no mixing. A source gets a voice
 * slot when it first needs one, and the voice is brought up to date lazily, when it is queried or
 * its settings change. New settings must be stored only after advance has charged the elapsed time
 * at the old ones. release returns the slot to a free list for the next source.
 */
#include "engine/headless/silent_audio.h"

#include <cmath>

namespace fg {

double SilentAudio::now() {
    // Summed once per frame: whichever call comes first in a frame adds its time.
    const Time& t = world_.time();
    // A frame's time is added only if something calls now() during that frame, which is why
    // lateFrame calls it too.
    if (t.frameCount != clockFrame_) {
        clockFrame_ = t.frameCount;
        clock_ += t.unscaledDeltaTime;
    }
    return clock_;
}

// The returned reference points into voices_, so it is good only until another voice is added.
SilentAudio::Voice& SilentAudio::voiceFor(AudioSource& source) {
    std::uint32_t& slot = voiceOf(source);
    if (slot == AudioSource::kNoVoice) {
        if (!freeVoices_.empty()) {
            slot = freeVoices_.back();
            freeVoices_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(voices_.size());
            voices_.emplace_back();
        }
        Voice& v = voices_[slot];
        v.playing = false;
        v.position = 0.0;
        v.clip = source.clip();
        v.pitch = source.pitch();
        v.loop = source.loop();
        // A new or reused voice starts counting here; otherwise its first advance would charge
        // time from before the source had it.
        v.advancedAt = now();
    }
    return voices_[slot];
}

void SilentAudio::advance(Voice& v) {
    const double t = now();
    // Half a second at pitch 2 uses up 1.0 clip second. A loop of length 3 at position 2.5 then
    // reaches 3.5 and wraps to 0.5.
    const double clipSeconds = (t - v.advancedAt) * v.pitch;
    v.advancedAt = t;
    // Nothing moves on a second call within a frame, or when the pitch is zero or negative.
    if (clipSeconds <= 0.0) return;
    if (v.playing) {
        // playing is set only for a clip of positive length, and changed clears it when the clip
        // is swapped, so neither the pointer nor the fmod divisor is zero here.
        const double length = v.clip->length();
        v.position += clipSeconds;
        if (v.loop) {
            v.position = std::fmod(v.position, length);
        } else if (v.position >= length) {
            v.playing = false;
            v.position = 0.0;
        }
    }
    for (std::size_t i = 0; i < v.shots.size();) {
        v.shots[i] -= clipSeconds;
        if (v.shots[i] <= 0.0) {
            // The last entry replaces the finished one, and i stays put so that the moved entry is
            // also charged. Order does not matter among one-shots.
            v.shots[i] = v.shots.back();
            v.shots.pop_back();
        } else {
            ++i;
        }
    }
}

void SilentAudio::play(AudioSource& source) {
    Voice& v = voiceFor(source);
    // Restarting the main clip leaves one-shots sounding, so they must be charged at the old pitch
    // first.
    advance(v);
    v.clip = source.clip();
    v.pitch = source.pitch();
    v.loop = source.loop();
    v.position = 0.0;
    v.playing = v.clip && v.clip->length() > 0.0;
}

void SilentAudio::stop(AudioSource& source) {
    Voice& v = voiceFor(source);
    v.playing = false;
    v.position = 0.0;
    v.shots.clear();
}

void SilentAudio::playOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float /*volumeScale*/) {
    Voice& v = voiceFor(source);
    advance(v);
    if (clip->length() > 0.0) v.shots.push_back(clip->length());
}

bool SilentAudio::isPlaying(const AudioSource& source) {
    const std::uint32_t slot = voiceOf(source);
    // A query does not allocate a voice for a source that has none.
    if (slot == AudioSource::kNoVoice) return false;
    Voice& v = voices_[slot];
    advance(v);
    return v.playing || !v.shots.empty();
}

double SilentAudio::playbackPosition(const AudioSource& source) {
    const std::uint32_t slot = voiceOf(source);
    if (slot == AudioSource::kNoVoice) return 0.0;
    Voice& v = voices_[slot];
    advance(v);
    return v.playing ? v.position : 0.0;
}

void SilentAudio::changed(AudioSource& source) {
    Voice& v = voiceFor(source);
    advance(v);  // the time so far ran at the old pitch
    v.pitch = source.pitch();
    v.loop = source.loop();
    // A different clip stops the main sound until play is called again; one-shots carry on.
    if (v.clip != source.clip()) {
        v.clip = source.clip();
        v.playing = false;
        v.position = 0.0;
    }
}

void SilentAudio::release(AudioSource& source) {
    std::uint32_t& slot = voiceOf(source);
    // Releasing twice is harmless: without this check the same slot could enter the free list
    // twice and be shared by two sources.
    if (slot == AudioSource::kNoVoice) return;
    Voice& v = voices_[slot];
    v.playing = false;
    v.clip.reset();
    v.shots.clear();  // keeps its capacity for the next source
    freeVoices_.push_back(slot);
    slot = AudioSource::kNoVoice;
}

}  // namespace fg
