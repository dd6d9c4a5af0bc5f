/*
 * Plays AudioSource sounds through OpenAL. A source holds a slot number into the voices list,
 * handed out by voiceFor() on its first play or one-shot and taken back by release(). A voice has
 * one OpenAL source for the main clip and a list of overlays for one-shots. OpenAL sources
 * circulate between the voices and the spare list, while buffers are cached per clip. The calls
 * need the context that open() makes current, and the destructor takes everything down in reverse
 * order.
 */
#include "engine/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace fg {

namespace {

// OpenAL Soft reads the file named by ALSOFT_CONF (after the system and user files) when
// the first device opens. Values expand "$NAME", so a literal '$' is doubled.
bool pointConfigAtWaveWriter(const std::string& waveFile, std::filesystem::path& conf, std::string& problem) {
    // In an OpenAL Soft configuration '#' starts a comment and a line break ends the value, so
    // either would cut the path short.
    if (waveFile.find_first_of("#\r\n") != std::string::npos) {
        problem = "the audio output path may not contain '#' or line breaks";
        return false;
    }
    std::string escaped;
    for (char c : std::filesystem::absolute(waveFile).string()) {
        if (c == '$') escaped += '$';
        escaped += c;
    }
    conf = std::filesystem::temp_directory_path() / ("fishgalley-openal-" + std::to_string(::getpid()) + ".conf");
    std::ofstream out(conf, std::ios::binary | std::ios::trunc);
    out << "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" << escaped << "\n";
    if (!out) {
        problem = "cannot write the OpenAL configuration " + conf.string();
        return false;
    }
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);  // would override the file's driver list
    return true;
}

}  // namespace

struct OpenAlAudio::Impl {
    struct Overlay {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while it sounds
        float scale = 1.0f;
    };
    struct Voice {
        // 0 means none yet, as OpenAL never hands out 0 as a source name.
        ALuint main = 0;
        std::shared_ptr<AudioClip> clip;
        std::vector<Overlay> overlays;
    };
    struct Buffer {
        // Weak, so the cache does not keep clips in memory; an expired entry also shows that the
        // address used as its key is stale.
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;
    // Voices are never erased, because sources hold their index; released slots wait here for
    // reuse.
    std::vector<std::uint32_t> freeVoices;
    std::vector<ALuint> spare;  // stopped sources with no buffer attached
    std::vector<ALuint> allSources;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    Log* log = nullptr;
    bool reportedSourceLimit = false;

    // Writes a new slot back through the reference: with three voices and none free it becomes 3.
    // The returned reference holds until another call makes the list grow.
    Voice& voiceFor(std::uint32_t& slot) {
        if (slot == AudioSource::kNoVoice) {
            if (!freeVoices.empty()) {
                slot = freeVoices.back();
                freeVoices.pop_back();
            } else {
                slot = static_cast<std::uint32_t>(voices.size());
                voices.emplace_back();
            }
        }
        return voices[slot];
    }

    ALuint takeSource() {
        if (!spare.empty()) {
            const ALuint id = spare.back();
            spare.pop_back();
            return id;
        }
        // Clears any older error, so that the check below speaks for this call alone.
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            if (!reportedSourceLimit) log->warning("OpenAL has no more sources; further sounds are dropped");
            reportedSourceLimit = true;
            return 0;
        }
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
        allSources.push_back(id);
        return id;
    }

    // Stopping comes first because OpenAL refuses to change the buffer of a playing source.
    // Detaching the buffer lets it be deleted later.
    void giveBack(ALuint id) {
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        spare.push_back(id);
    }

    ALuint bufferFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && !it->second.clip.expired()) return it->second.id;
        if (it != buffers.end()) {  // a dead clip's address was reused
            // Voices and overlays hold the clip while its buffer is attached, so no source still
            // uses this one and OpenAL will delete it.
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            log->warning("OpenAL refused the sound '" + clip->path() + "'");
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    static bool sounding(ALuint id) {
        ALint state = AL_STOPPED;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void pruneOverlays(Voice& v) {
        for (std::size_t i = 0; i < v.overlays.size();) {
            if (sounding(v.overlays[i].source)) {
                ++i;
                continue;
            }
            giveBack(v.overlays[i].source);
            // Fills the gap with the last overlay and looks at i again: if A of [A, B, C] is done,
            // the list becomes [C, B] and C is checked next.
            v.overlays[i] = std::move(v.overlays.back());
            v.overlays.pop_back();
        }
    }

    // The scale is 1 for the main clip and the one-shot's own volume otherwise: gain 0.5 with
    // scale 0.4 plays at 0.2.
    static void applySettings(ALuint id, const AudioSource& s, float scale) {
        alSourcef(id, AL_GAIN, s.gain() * scale);
        // OpenAL wants a positive pitch; a tiny one stands for "standing still".
        alSourcef(id, AL_PITCH, std::max(s.pitch(), 1.0f / 1024.0f));
    }
};

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(World& world, const std::string& waveFile, std::string& problem) {
    std::filesystem::path conf;
    if (!waveFile.empty() && !pointConfigAtWaveWriter(waveFile, conf, problem)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->log = &world.log();
    impl->device = alcOpenDevice(nullptr);
    if (!conf.empty()) {
        std::error_code ignored;
        std::filesystem::remove(conf, ignored);  // read once, at the first open
    }
    if (!impl->device) {
        problem = waveFile.empty() ? "OpenAL found no sound device" : "OpenAL could not write " + waveFile;
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        // Impl has no destructor, so until an OpenAlAudio owns it, a failure must close by hand
        // what was opened.
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        problem = "OpenAL could not set up a playback context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(world, std::move(impl)));
}

OpenAlAudio::OpenAlAudio(World& world, std::unique_ptr<Impl> impl) : AudioSystem(world), impl_(std::move(impl)) {}

OpenAlAudio::~OpenAlAudio() {
    for (ALuint id : impl_->allSources) alSourceStop(id);
    if (!impl_->allSources.empty())
        alDeleteSources(static_cast<ALsizei>(impl_->allSources.size()), impl_->allSources.data());
    // Buffers go after the sources, since OpenAL refuses to delete one that is still attached.
    // Both need a current context, so that is torn down last.
    for (auto& [clip, buffer] : impl_->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);  // the wave writer completes its file here
}

namespace {
// Unlike voiceFor() this takes no slot, so stopping or querying a source that has none changes
// nothing.
OpenAlAudio::Impl::Voice* existing(OpenAlAudio::Impl& impl, std::uint32_t slot) {
    return slot == AudioSource::kNoVoice ? nullptr : &impl.voices[slot];
}
}  // namespace

void OpenAlAudio::play(AudioSource& source) {
    Impl& m = *impl_;
    Impl::Voice& v = m.voiceFor(voiceOf(source));
    if (!v.main) v.main = m.takeSource();
    if (!v.main) return;
    // Makes a clip that is already playing start over, and readies the source to take another
    // buffer.
    alSourceStop(v.main);
    v.clip = source.clip();
    const ALuint buffer = v.clip ? m.bufferFor(v.clip) : 0;
    alSourcei(v.main, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    Impl::applySettings(v.main, source, 1.0f);
    alSourcei(v.main, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    alSourcePlay(v.main);
}

// The main OpenAL source stays with the voice, buffer attached, for the next play; one-shots
// cannot be resumed, so theirs go back to the spare list.
void OpenAlAudio::stop(AudioSource& source) {
    Impl::Voice* v = existing(*impl_, voiceOf(source));
    if (!v) return;
    if (v->main) alSourceStop(v->main);
    for (Impl::Overlay& o : v->overlays) impl_->giveBack(o.source);
    v->overlays.clear();
}

void OpenAlAudio::playOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Impl& m = *impl_;
    Impl::Voice& v = m.voiceFor(voiceOf(source));
    const ALuint buffer = m.bufferFor(clip);
    if (!buffer) return;
    const ALuint id = m.takeSource();
    if (!id) return;
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    // A spare source may have been a looping main one before. Left looping, the one-shot would
    // never finish or be pruned.
    alSourcei(id, AL_LOOPING, AL_FALSE);
    Impl::applySettings(id, source, volumeScale);
    alSourcePlay(id);
    v.overlays.push_back(Impl::Overlay{id, clip, volumeScale});
}

bool OpenAlAudio::isPlaying(const AudioSource& source) {
    Impl::Voice* v = existing(*impl_, voiceOf(source));
    if (!v) return false;
    if (v->main && Impl::sounding(v->main)) return true;
    impl_->pruneOverlays(*v);
    return !v->overlays.empty();
}

void OpenAlAudio::changed(AudioSource& source) {
    Impl::Voice* v = existing(*impl_, voiceOf(source));
    if (!v) return;
    if (v->main) {
        // A new clip silences the old one but is not started; play() attaches it. Recording it
        // here keeps the next volume or pitch change out of this branch.
        if (v->clip != source.clip()) {
            alSourceStop(v->main);
            alSourcei(v->main, AL_BUFFER, 0);
            v->clip = source.clip();
        }
        Impl::applySettings(v->main, source, 1.0f);
        alSourcei(v->main, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    }
    // One-shots keep their own clip and scale, and just follow the source's new volume and pitch.
    for (const Impl::Overlay& o : v->overlays) Impl::applySettings(o.source, source, o.scale);
}

void OpenAlAudio::release(AudioSource& source) {
    std::uint32_t& slot = voiceOf(source);
    Impl::Voice* v = existing(*impl_, slot);
    if (!v) return;
    if (v->main) impl_->giveBack(v->main);
    for (Impl::Overlay& o : v->overlays) impl_->giveBack(o.source);
    // The OpenAL source is on the spare list now; a kept id would let the slot's next user share
    // it with another voice.
    v->main = 0;
    v->clip.reset();
    v->overlays.clear();
    impl_->freeVoices.push_back(slot);
    slot = AudioSource::kNoVoice;
}

// Without this, a source that is not asked isPlaying() would hold its finished one-shots until it
// is stopped or released.
void OpenAlAudio::lateFrame() {
    for (Impl::Voice& v : impl_->voices)
        if (!v.overlays.empty()) impl_->pruneOverlays(v);
}

}  // namespace fg
