#pragma once
// Sound: clips decoded from Ogg Vorbis or WAV files, audio source components that play them, and the
// contract the audio backends (OpenAL in a window, the silent clock elsewhere) fulfil.
//
// Sources are 2-D: every sound is heard at full level whatever its position, the way
// a new source of the editor is set up. position() is there for code that wants it.
//
// Audio follows real time: the game's time scale neither pauses nor slows a sound.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/world.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fg {

// A decoded sound: 16-bit samples, interleaved left/right when stereo.
class AudioClip : public Asset {
public:
    int sampleRate = 22050;             // frames per second
    int channels = 1;                   // 1 (mono) or 2 (stereo)
    std::vector<std::int16_t> samples;  // frameCount() * channels values

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds at pitch 1.
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

// Decodes a RIFF WAVE file: PCM 8- or 16-bit, mono or stereo, any sample rate (plain or
// extensible header). `name` is the file as messages should name it. Throws ContentError
// naming it for a truncated file or a format it cannot play.
std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name);
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file);
// A 16-bit PCM WAV file of `clip` (tools and tests).
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
// Decodes an Ogg Vorbis file (mono or stereo) into 16-bit samples; throws ContentError
// naming `name` for a file that is not Vorbis or holds no sound.
std::shared_ptr<AudioClip> decodeVorbis(std::span<const std::uint8_t> bytes, const std::string& name);
std::shared_ptr<AudioClip> loadVorbis(const std::filesystem::path& file);
// loadVorbis for ".ogg", loadWav for anything else.
std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file);
// Lets `store` load ".ogg" and ".wav" assets; every audio backend calls it.
void addAudioClipLoader(AssetStore& store);

class AudioSystem;
void registerAudioTypes(ContentRegistry& registry);

// Plays one main clip (play/stop, optionally looping) plus any number of one-shot
// overlays that leave the main clip alone. Needs an AudioSystem in the world; without
// one it plays nothing, reports not playing and logs one error per source.
// Deactivating the source or its object stops everything it plays.
class AudioSource : public Component {
public:
    static constexpr std::uint32_t kNoVoice = UINT32_MAX;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the main clip (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }  // 0..1
    void setVolume(float volume);               // clamped to 0..1
    // The player's mix level for this source (music or effects volume, 0 when muted),
    // applied on top of volume(): fades and the game's own volume changes leave it alone.
    float mixGain() const { return mixGain_; }
    void setMixGain(float gain);                // clamped to 0..1
    // What is heard: volume() x mixGain().
    float gain() const { return volume_ * mixGain_; }
    float pitch() const { return pitch_; }      // playback speed factor, 1 = as recorded
    void setPitch(float pitch);                 // below 0 reads as 0 (the sound stands still)
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    // Plays the clip from its start (nothing without a clip or while inactive).
    void play();
    // Stops the main clip and every one-shot of this source.
    void stop();
    // Plays `clip` once over whatever else sounds, at volume() x volumeScale and the
    // source's pitch. An empty clip does nothing.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // True while the main clip or any one-shot still sounds.
    bool isPlaying() const;

    glm::vec3 position() const { return transform().position(); }

    void onDeactivate() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    friend void registerAudioTypes(ContentRegistry& registry);

    // The backend that holds this source's voice (found once, then kept: the pool's
    // walk asks every source whether it plays).
    AudioSystem* system();
    AudioSystem* bound() const { return backend_ ? *backend_ : nullptr; }
    void changed();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float mixGain_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    std::uint32_t voice_ = kNoVoice;  // the backend's slot for this source
    std::shared_ptr<AudioSystem*> backend_;  // reads null once the backend is gone
    bool reportedNoSystem_ = false;
};

// What a backend does for the sources. Only AudioSource calls these; each call is on the
// main thread and may not create or destroy objects.
class AudioSystem : public EngineSystem {
public:
    // Adds the sound loaders to the world's asset store.
    explicit AudioSystem(World& world);
    ~AudioSystem() override { *self_ = nullptr; }

    // Starts the main clip from its beginning with the source's settings.
    virtual void play(AudioSource& source) = 0;
    // Stops the main clip and every one-shot of the source.
    virtual void stop(AudioSource& source) = 0;
    virtual void playOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) = 0;
    virtual bool isPlaying(const AudioSource& source) = 0;
    // Volume, pitch, loop or clip changed; a new clip stops the main clip. Called
    // after the change; the backend may still hold the previous values.
    virtual void changed(AudioSource& source) = 0;
    // The source is going away: stop it and forget it.
    virtual void release(AudioSource& source) = 0;

protected:
    static std::uint32_t& voiceOf(AudioSource& source) { return source.voice_; }
    static std::uint32_t voiceOf(const AudioSource& source) { return source.voice_; }
    World& world_;

private:
    friend class AudioSource;
    std::shared_ptr<AudioSystem*> self_ = std::make_shared<AudioSystem*>(this);
};

}  // namespace fg
