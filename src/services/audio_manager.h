#pragma once
// Every sound of the game goes through the one AudioManager: it owns a pool of audio
// sources (children of its object, reused once they fall silent), fires one-shots, hands
// out EventInstance handles for longer sounds, and plays the sea loop, whose pitch drops
// while the hook is out.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EventInstance;

class AudioManager : public fg::Component {
public:
    enum class STOP_MODE : std::int32_t {
        NONE = 0,          // stop at once
        ALLOWFADEOUT = 1,  // fade the volume out over 0.8 s, then stop
    };

    // Editor-set: the sea background loop.
    std::shared_ptr<fg::AudioClip> seaBGM;

    // The manager in use: the first one created; a later one removes its own object.
    static fg::Ref<AudioManager> instance;

    // The sea loop: the first pooled source, looping at pitch 0.25 from creation.
    std::shared_ptr<EventInstance> bgmInstance;

    // Every source ever made, in creation order; the pool only grows.
    std::vector<fg::Ref<fg::AudioSource>> players;

    // The first source of the pool that is silent, or a new one (on a new child object)
    // when all are busy. A source handed out again gets its volume back to 1, since a
    // fade-out leaves it at 0.
    fg::AudioSource* AvailibleSource();

    // Fire and forget: plays `clip` once as an overlay on a free source moved to `pos`.
    // Does nothing without a manager; with an empty clip it only moves a free source.
    static void PlayOneShot(const std::shared_ptr<fg::AudioClip>& clip, glm::vec3 pos);
    // A handle on a free source now holding `clip`, not yet playing: call start() at
    // once, or the source may be handed out again. Needs a manager.
    static std::shared_ptr<EventInstance> CreateInstance(const std::shared_ptr<fg::AudioClip>& clip);

    // The sea loop slides to pitch 0.25 (fishing begins) or back to 1, over 0.8 s.
    void BeginFishing();
    void EndFishing();

    // Calls `updateFunc` with the elapsed share of `duration` each frame, counted in real
    // time (the time scale does not slow it), possibly above 1 in the last frame of the
    // loop, and finally exactly 1. The first call happens inside Fade.
    void Fade(float duration, std::function<void(float)> updateFunc);
    fg::Routine FadeCoroutine(float duration, std::function<void(float)> updateFunc);

    // The player's mix (the settings): music is the sea loop, the music beds and the
    // ambience ("music_*", "ambience_*"), everything else is effects. Applied at once to every source of the
    // pool and to each source as it is handed out.
    void SetMix(float musicGain, float effectsGain);
    float musicGain() const { return musicGain_; }
    float effectsGain() const { return effectsGain_; }

    void onCreate() override;
    // Without settings in the scene, the default levels.
    void onStart() override;

private:
    bool isMusic(const fg::AudioSource& source) const;
    void applyMix(fg::AudioSource& source) const;

    float musicGain_ = 1.0f;
    float effectsGain_ = 1.0f;
    // The sea loop starts on creation, before the settings placed after the manager can
    // say their levels: it stays silent until SetMix (or the manager's first start).
    bool mixKnown_ = false;
};

void registerAudioServiceTypes(fg::ContentRegistry& registry);
