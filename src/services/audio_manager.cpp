/*
 * Runs the game's sound through one surviving AudioManager and its growing pool of audio sources.
 * One-shots and EventInstance handles both draw from AvailibleSource, which reuses a silent source
 * before making a new one. The two mix levels are shared state: each source gets a gain when it is
 * handed out, and SetMix goes over the pool again when the levels change. Fades run as a routine
 * on the manager that feeds a callback frame by frame.
 */
#include "services/audio_manager.h"

#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "services/event_instance.h"
#include "services/surviving_instance.h"

#include <stdexcept>

fg::Ref<AudioManager> AudioManager::instance;

void registerAudioServiceTypes(fg::ContentRegistry& registry) {
    registry.component<AudioManager>("AudioManager")
        .field("seaBGM", &AudioManager::seaBGM)
        .method<&AudioManager::BeginFishing>("BeginFishing")
        .method<&AudioManager::EndFishing>("EndFishing");
}

namespace {

AudioManager& requireManager(const char* operation) {
    AudioManager* manager = AudioManager::instance.get();
    if (!manager)
        throw std::logic_error(std::string(operation) + " needs an AudioManager: put one in the first scene that plays sound");
    return *manager;
}

}  // namespace

void AudioManager::onCreate() {
    // The boat scene places the manager again on each return; a second one would stack a
    // second sea loop and pool, so the surviving one stays in use.
    if (!claimSurvivingInstance(*this, instance)) return;
    // CreateInstance finds its manager through the static field, so this has to come after the
    // claim above.
    bgmInstance = CreateInstance(seaBGM);
    fg::AudioSource* sea = bgmInstance->source.get();
    sea->setPitch(0.25f);
    sea->setLoop(true);
    // CreateInstance applied the mix while bgmInstance was still null, so only the clip's name
    // could mark it as music. Now that the handle is stored, isMusic recognises the source itself.
    applyMix(*sea);
    if (!mixKnown_) sea->setMixGain(0.0f);
    sea->play();
}

// Passing the current levels back in changes no number, but it sets mixKnown_ and lifts the sea
// loop from its gain of 0. If SetMix has already run, its levels stand.
void AudioManager::onStart() {
    if (!mixKnown_) SetMix(musicGain_, effectsGain_);
}

fg::AudioSource* AudioManager::AvailibleSource() {
    for (const fg::Ref<fg::AudioSource>& player : players) {
        fg::AudioSource* source = player.get();
        if (source && !source->isPlaying()) {
            source->setVolume(1.0f);
            // What the source will play is not known yet, so it starts at the effects level;
            // CreateInstance corrects this with applyMix once the clip is set.
            source->setMixGain(effectsGain_);
            return source;
        }
    }
    fg::GameObject* holder = world().createObject("New Game Object", &transform());
    fg::AudioSource* source = holder->addComponent<fg::AudioSource>();
    source->setMixGain(effectsGain_);
    players.emplace_back(source);
    return source;
}

void AudioManager::PlayOneShot(const std::shared_ptr<fg::AudioClip>& clip, glm::vec3 pos) {
    AudioManager* manager = instance.get();
    if (!manager) return;
    fg::AudioSource* source = manager->AvailibleSource();
    source->transform().setPosition(pos);
    if (clip) source->playOneShot(clip);
}

std::shared_ptr<EventInstance> AudioManager::CreateInstance(const std::shared_ptr<fg::AudioClip>& clip) {
    AudioManager& manager = requireManager("AudioManager.CreateInstance");
    auto handle = std::make_shared<EventInstance>(manager.AvailibleSource(), clip);
    if (fg::AudioSource* source = handle->source.get()) manager.applyMix(*source);
    return handle;
}

bool AudioManager::isMusic(const fg::AudioSource& source) const {
    // Comparing the source first makes the sea loop count as music whatever its clip is called.
    if (bgmInstance && bgmInstance->source.get() == &source) return true;
    const std::shared_ptr<fg::AudioClip>& clip = source.clip();
    // The music beds and the ambience are the background; the rest are effects.
    return clip && (clip->name().starts_with("music") || clip->name().starts_with("ambience"));
}

void AudioManager::applyMix(fg::AudioSource& source) const {
    source.setMixGain(isMusic(source) ? musicGain_ : effectsGain_);
}

void AudioManager::SetMix(float musicGain, float effectsGain) {
    mixKnown_ = true;
    musicGain_ = musicGain;
    effectsGain_ = effectsGain;
    for (const fg::Ref<fg::AudioSource>& player : players)
        if (fg::AudioSource* source = player.get()) applyMix(*source);
}

void AudioManager::BeginFishing() { bgmInstance->FadePitch(0.8f, 1.0f, 0.25f); }

void AudioManager::EndFishing() { bgmInstance->FadePitch(0.8f, 0.25f, 1.0f); }

void AudioManager::Fade(float duration, std::function<void(float)> updateFunc) {
    startRoutine(FadeCoroutine(duration, std::move(updateFunc)));
}

// With a duration of 0.8 s and frames of 0.3 s the callback gets 0.375, 0.75 and 1.125, then 1 one
// frame later. Callbacks therefore have to cope with a share above 1 before the closing call. Both
// parameters are taken by value so that they live in the coroutine's frame across the waits.
fg::Routine AudioManager::FadeCoroutine(float duration, std::function<void(float)> updateFunc) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += world().time().unscaledDeltaTime;
        updateFunc(elapsed / duration);
        co_await fg::WaitFrame{};
    }
    elapsed = duration;
    // A zero duration would make 0/0 here; its one step is the end.
    updateFunc(duration != 0.0f ? elapsed / duration : 1.0f);
}
