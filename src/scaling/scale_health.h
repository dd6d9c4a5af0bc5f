#pragma once
// One scale on a fish body. The knife wears it down contact by contact until it pops off
// and adds the fish's per-scale value; a contact faster than the knife allows may crack
// it instead (only while the knife moves: a still one only scrapes), and a cracked scale
// stays on the fish, red, for good. Contacts in the first
// enableColliderAfter seconds (while the body slides in) and contacts from the right of
// the scale's centre do not count. A stroke that wears a scale without popping it shows:
// the scale pales and shrinks a little with the durability it has lost.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class ScalingSceneManager;

class ScaleHealth : public fg::Component {
public:
    static constexpr glm::vec4 kCrackedColor{1.0f, 0.0f, 0.0f, 1.0f};
    // A scale with almost no durability left is drawn this opaque and this big.
    static constexpr float kWornAlpha = 0.45f;
    static constexpr float kWornSize = 0.82f;

    std::int32_t durability = 0;  // starts at the fish's scaleDurability
    bool isBroken = false;        // cracked: takes no more damage
    fg::Ref<ScalingSceneManager> sceneManager;
    fg::Ref<fg::SpriteRenderer> spriteRenderer;
    float enableColliderAfter = 1.2f;  // seconds of game time (editor-set)
    float startTime = 0.0f;            // game time of the start
    float breakScaleChance = 0.4f;     // chance that a too-fast contact cracks (editor-set)
    std::shared_ptr<fg::Template> breakEffectPrefab;  // where a scale pops off; may be empty
    std::shared_ptr<fg::AudioClip> popOffSound;
    std::shared_ptr<fg::AudioClip> crack;

    bool GetIsBroken() const { return isBroken; }
    // Takes `damage` off the durability; at 0 or below the scale pops off (Despawn).
    void ApplyDamage(std::int32_t damage);
    // Counts the scale's value, shows the break effect for 1 s and deactivates the scale
    // later in the same frame (after the step's contacts, so the knife still hears this
    // one and scrapes); from now on it takes no contacts. Once only.
    void Despawn();
    bool IsPoppedOff() const { return poppedOff; }
    // Share of the starting durability that is left (1 whole, towards 0 worn).
    float Wholeness() const;

    void onStart() override;
    void onTriggerEnter(fg::Collider2D& other) override;

private:
    fg::Routine DeactivateAfterContacts();
    void ShowWear();
    bool poppedOff = false;
    std::int32_t startDurability = 0;
    glm::vec3 wholeSize{1.0f};
};
