/*
 * Holds the settings of a sound source and passes the playing on to the world's audio system. Only
 * play and playOneShot look for a system; the other calls use the one already bound and do nothing
 * while voice_ is kNoVoice. Setters store the value first and then call changed, so the backend
 * reads the new one.
 */
#include "platform/audio.h"

#include "platform/content.h"

#include <algorithm>

namespace fg {

// Every backend is built through here, so each brings the WAV loader with it.
AudioSystem::AudioSystem(World& world) : world_(world) { addAudioClipLoader(world.assets()); }

void registerAudioTypes(ContentRegistry& registry) {
    registry.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .method<&AudioSource::play>("Play")
        .method<&AudioSource::stop>("Stop");
}

// Looks the system up on first need and again when bound() gives none. A world without one is
// reported once per source, not at every play.
AudioSystem* AudioSource::system() {
    if (AudioSystem* kept = bound()) return kept;
    AudioSystem* s = world().system<AudioSystem>();
    if (s) {
        backend_ = s->self_;
        voice_ = kNoVoice;  // a slot of an earlier backend means nothing to this one
    } else if (!reportedNoSystem_) {
        reportedNoSystem_ = true;
        world().log().error("AudioSource on '" + gameObject().name() +
                            "': the world has no audio system, so nothing plays (add one with addAudioSystem)");
    }
    return s;
}

void AudioSource::changed() {
    if (voice_ == kNoVoice) return;  // the backend reads the settings when it first plays
    if (AudioSystem* s = bound()) s->changed(*this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not reach the backend.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    changed();
}

void AudioSource::setVolume(float volume) {
    // Kept between 0 and 1: 1.5 is stored as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    changed();
}

void AudioSource::setMixGain(float gain) {
    const float kept = std::clamp(gain, 0.0f, 1.0f);
    if (kept == mixGain_) return;
    mixGain_ = kept;
    changed();
}

void AudioSource::setPitch(float pitch) {
    // Negative pitch becomes 0; there is no upper limit.
    pitch_ = std::max(pitch, 0.0f);
    changed();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    changed();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        world().log().warning("AudioSource on '" + gameObject().name() + "' cannot play while it is inactive or disabled");
        return;
    }
    if (AudioSystem* s = system()) s->play(*this);
}

void AudioSource::stop() {
    if (voice_ == kNoVoice) return;
    if (AudioSystem* s = bound()) s->stop(*this);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        world().log().warning("AudioSource on '" + gameObject().name() + "' cannot play while it is inactive or disabled");
        return;
    }
    // A negative scale becomes 0, but one above 1 is passed on as it is.
    if (AudioSystem* s = system()) s->playOneShot(*this, clip, std::max(volumeScale, 0.0f));
}

bool AudioSource::isPlaying() const {
    if (voice_ == kNoVoice) return false;
    AudioSystem* s = bound();
    return s && s->isPlaying(*this);
}

// Goes through stop, so a source that never played has nothing to do here.
void AudioSource::onDeactivate() { stop(); }

void AudioSource::onDestroy() {
    if (voice_ == kNoVoice) return;
    if (AudioSystem* s = bound()) s->release(*this);
    // Later calls to stop or changed then return at once and do not name a slot already released.
    voice_ = kNoVoice;
}

}  // namespace fg
