/*
 * Drives one pooled source on behalf of a handle: playing, stopping and sliding its pitch. Both
 * fades hand a callback to AudioManager::Fade, which calls it each frame and closes with exactly
 * 1. The callbacks capture the source's weak reference and not the handle, so a fade carries on
 * after the handle is dropped and does nothing once the source is gone.
 */
#include "services/event_instance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

EventInstance::EventInstance(fg::Ref<fg::AudioSource> source, std::shared_ptr<fg::AudioClip> clip)
    : source(std::move(source)) {
    if (fg::AudioSource* s = this->source.get()) s->setClip(std::move(clip));
}

void EventInstance::start() {
    fg::AudioSource* s = source.get();
    if (!s) throw std::logic_error("EventInstance.start: its audio source was destroyed with its manager");
    s->play();
}

void EventInstance::stop(AudioManager::STOP_MODE stopMode) {
    fg::AudioSource* s = source.get();
    if (!s) return;
    if (stopMode == AudioManager::STOP_MODE::NONE) {
        s->stop();
        return;
    }
    AudioManager* manager = AudioManager::instance.get();
    if (!manager) throw std::logic_error("EventInstance.stop with a fade-out needs an AudioManager");
    // The source stays busy (playing) until the last step, so the pool cannot hand it
    // out in the middle of the fade.
    manager->Fade(0.8f, [target = source](float t) {
        fg::AudioSource* fading = target.get();
        if (!fading) return;
        // The exact comparison is dependable because the closing call of the fade passes 1 itself.
        if (t == 1.0f) {
            fading->setVolume(0.0f);
            fading->stop();
            fading->setClip(nullptr);
        } else {
            // At t = 0.6 the volume is 0.8. A late frame can pass t above 1, where the root of a
            // negative number would give NaN, so the volume is 0 there.
            fading->setVolume(t > 1.0f ? 0.0f : std::sqrt(1.0f - t * t));
        }
    });
}

void EventInstance::FadePitch(float duration, float start, float end) {
    AudioManager* manager = AudioManager::instance.get();
    if (!manager) throw std::logic_error("EventInstance.FadePitch needs an AudioManager");
    manager->Fade(duration, [target = source, start, end](float t) {
        fg::AudioSource* sliding = target.get();
        if (!sliding) return;
        if (t == 1.0f) {
            sliding->setPitch(end);
            return;
        }
        // At t = 0.5 the factor is 0.03125, so a slide from 1 to 0.25 has only reached about
        // 0.977. The clamp holds the pitch at `end` when a frame overshoots 1.
        const float c = std::clamp(t * t * t * t * t, 0.0f, 1.0f);
        sliding->setPitch(start + c * (end - start));
    });
}
