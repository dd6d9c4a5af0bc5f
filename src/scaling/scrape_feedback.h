#pragma once
// What the scaling board answers with, beside the scales themselves: a crack gives the
// board and the fish a small shake; taking the last scale off (no whole scale left)
// brings a short fanfare: the word ("Perfect!" when none cracked, else "Clean!"), the
// piece of meat with its worth, the prompt put away and the Done button lit.
#include "localization/m_language.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>

class ScalingSceneManager;

class ScrapeFeedback : public fg::Component {
public:
    static constexpr const char* kCleanKey = "scaling.clean";
    static constexpr const char* kPerfectKey = "scaling.perfect";
    static constexpr const char* kMeatKey = "scaling.meat";  // "{0}": the worth

    fg::Ref<fg::GameObject> fanfare;     // editor-set: shown when the last scale comes off
    fg::Ref<fg::Text> fanfareWord;       // editor-set
    fg::Ref<fg::Text> meatWorth;         // editor-set
    fg::Ref<fg::GameObject> prompt;      // editor-set: the "scrape" prompt, put away then
    fg::Ref<fg::Image> doneButton;       // editor-set: lit then
    glm::vec4 litColor{0.949f, 0.714f, 0.196f, 1.0f};       // accent gold
    glm::vec4 litLabelColor{0.106f, 0.149f, 0.2f, 1.0f};    // the Done label on the gold
    fg::Ref<fg::GameObject> board;       // editor-set: shakes with the fish on a crack
    std::shared_ptr<fg::AudioClip> fanfareSound;  // editor-set
    float shakeDistance = 0.06f;  // world units (about 3 px under the scaling camera)
    float shakeTime = 0.15f;      // seconds
    float popInTime = 0.2f;       // seconds the fanfare takes to grow to its size

    bool Finished() const { return announced; }
    bool Perfect() const { return perfect; }
    bool Shaking() const { return shakeLeft > 0.0f; }

    void onStart() override;
    void onUpdate() override;

private:
    void Announce(std::int32_t worth);
    void ShowWords();
    void StartShake();
    void StepShake(float dt);
    void Place(float offsetX);

    fg::Ref<ScalingSceneManager> sceneManager;
    std::int32_t seenCracked = 0;
    bool announced = false;
    bool perfect = false;
    std::int32_t worthShown = 0;
    std::optional<MLanguage> wordsLanguage;
    float sinceAnnounced = 0.0f;
    float shakeLeft = 0.0f;
    glm::vec3 bodyRest{0.0f}, boardRest{0.0f};
    glm::vec3 fanfareSize{1.0f}, doneSize{1.0f};
};
