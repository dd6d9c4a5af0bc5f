/*
 * Polls the scaling scene manager once a frame and turns changes in its scale counts into
 * feedback. A rise in cracked scales starts a short, fading sideways shake of fish and board; the
 * moment no whole scale is left sets off the fanfare, once. After that the same update grows the
 * fanfare, pulses the Done button and rewrites the words when the language changes. Sizes and
 * positions are worked out from stored rest values, so onStart has to run before the first update.
 */
#include "scaling/scrape_feedback.h"
#include "platform/portable_math.h"

#include "localization/language_selector.h"
#include "localization/localizor.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scaling/scaling_scene_manager.h"
#include "services/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// At 60 frames a second one frame covers 0.3 of a swing; a rate of 30 would hit the sine's zeros
// each frame and show no shake.
constexpr float kShakeHz = 18.0f;  // no whole number of half swings per frame at 50 or 60 a second
constexpr float kPulseSeconds = 0.9f;  // one swell of the lit Done button
constexpr float kPulseGrowth = 0.05f;

// Fills in the first "{0}" only: "+{0}" with 12 gives "+12". A pattern without it comes back
// unchanged.
std::string withWorth(std::string pattern, std::int32_t worth) {
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(worth));
    return pattern;
}

}  // namespace

void ScrapeFeedback::onStart() {
    sceneManager = world().findObjectOfType<ScalingSceneManager>();
    if (fg::GameObject* shown = fanfare.get()) {
        fanfareSize = shown->transform().localScale();
        shown->setActive(false);
    }
    if (fg::Image* done = doneButton.get()) doneSize = done->transform().localScale();
}

void ScrapeFeedback::onUpdate() {
    const float dt = world().time().deltaTime;
    // Runs before the early return and before StartShake, so a new shake makes its first move in
    // the next frame.
    StepShake(dt);
    const ScalingSceneManager* manager = sceneManager.get();
    if (!manager || !manager->instantiatedFish) return;
    const std::int32_t cracked = manager->ScalesCracked();
    if (cracked > seenCracked) StartShake();
    seenCracked = cracked;
    // ScalesLeft includes the cracked ones, so equality means no whole scale: 3 left with 3
    // cracked is done, 4 with 3 is not. Without the numOfScales test, a body with no counted
    // scales would pass as 0 == 0.
    if (!announced && manager->numOfScales > 0 && manager->ScalesLeft() == cracked) {
        perfect = cracked == 0;
        Announce(std::max(manager->GetTotalValue(), ScalingSceneManager::kLeastScaledValue));
    }
    if (!announced) return;
    sinceAnnounced += dt;
    if (LanguageSelector::CurrentLanguage() != wordsLanguage) ShowWords();
    if (fg::GameObject* shown = fanfare.get()) {
        // A popInTime of zero shows full size at once instead of dividing by it. Halfway, t = 0.5
        // eases to 0.75, giving 0.9 of the size.
        const float t = popInTime > 0.0f ? std::min(sinceAnnounced / popInTime, 1.0f) : 1.0f;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // ease out
        shown->transform().setLocalScale(fanfareSize * (0.6f + 0.4f * eased));
    }
    if (fg::Image* done = doneButton.get()) {
        // Starts at 0, peaks at 1 after 0.45 s (size 1.05) and is back at 0 after 0.9 s.
        const float swell = 0.5f - 0.5f * fg::portable::cos(2.0f * 3.14159265f * sinceAnnounced / kPulseSeconds);
        done->transform().setLocalScale(doneSize * (1.0f + kPulseGrowth * swell));
    }
}

void ScrapeFeedback::Announce(std::int32_t worth) {
    announced = true;
    worthShown = worth;
    sinceAnnounced = 0.0f;
    if (fg::GameObject* hidden = prompt.get()) hidden->setActive(false);
    if (fg::GameObject* shown = fanfare.get()) shown->setActive(true);
    if (fg::Image* done = doneButton.get()) {
        done->setColor(litColor);
        if (fg::Text* label = done->gameObject().getComponentInChildren<fg::Text>()) label->setColor(litLabelColor);
    }
    ShowWords();
    AudioManager::PlayOneShot(fanfareSound, transform().position());
}

void ScrapeFeedback::ShowWords() {
    wordsLanguage = LanguageSelector::CurrentLanguage();
    if (fg::Text* word = fanfareWord.get())
        word->setText(Localizor::GetLoc(perfect ? kPerfectKey : kCleanKey, true).value_or(perfect ? "Perfect!" : "Clean!"));
    if (fg::Text* worth = meatWorth.get())
        worth->setText(withWorth(Localizor::GetLoc(kMeatKey, true).value_or("+{0}"), worthShown));
}

void ScrapeFeedback::StartShake() {
    // A shake already running keeps its rest positions: the fish is mid-swing now.
    if (shakeLeft <= 0.0f) {
        if (const ScalingSceneManager* manager = sceneManager.get())
            if (const fg::GameObject* body = manager->instantiatedFish.get()) bodyRest = body->transform().position();
        if (const fg::GameObject* b = board.get()) boardRest = b->transform().position();
    }
    // A crack during a shake refills the time, which also restarts the swing at full strength.
    shakeLeft = shakeTime;
}

void ScrapeFeedback::StepShake(float dt) {
    if (shakeLeft <= 0.0f) return;
    shakeLeft = std::max(shakeLeft - dt, 0.0f);
    const float gone = shakeTime - shakeLeft;
    const float fade = shakeTime > 0.0f ? shakeLeft / shakeTime : 0.0f;
    // With the defaults, 0.05 s in, fade is 2/3 and the offset about -0.024. The last step passes
    // exactly 0, which puts both objects back at rest.
    Place(shakeLeft > 0.0f ? shakeDistance * fade * fg::portable::sin(2.0f * 3.14159265f * kShakeHz * gone) : 0.0f);
}

// Offsets from the rest positions, not the current ones, so the swings do not add up to a drift.
void ScrapeFeedback::Place(float offsetX) {
    const glm::vec3 offset{offsetX, 0.0f, 0.0f};
    if (const ScalingSceneManager* manager = sceneManager.get())
        if (fg::GameObject* body = manager->instantiatedFish.get()) body->transform().setPosition(bodyRest + offset);
    if (fg::GameObject* b = board.get()) b->transform().setPosition(boardRest + offset);
}
