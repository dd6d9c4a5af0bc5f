#pragma once
// A headless world for the scaling tests, built in code: physics on Box2D, an audio
// backend that keeps every one-shot, a recording ad service, an in-memory preference
// store, and every content type registered. Frames default to 0.02 s (one physics step
// each), so contact times are exact. Scales are static trigger circles; the knife is a
// kinematic trigger box moved by its transform (there is no camera unless a test adds
// one, so the knife stays where the test puts it).
#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "boat/boat_world.h"
#include "engine/ads/recording_ad_service.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/headless/memory_preference_store.h"
#include "engine/render/render_wiring.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scaling/knife_movement.h"
#include "scaling/mouse_speed.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "services/audio_manager.h"
#include "state/fish_item.h"
#include "state/game_prefs.h"
#include "state/item.h"
#include "state/player_inventory.h"
#include "support/test_world.h"

#include <memory>
#include <string>

namespace scaling_test {

inline constexpr float kStep = 0.02f;
using boat_test::OneShotAudio;

inline std::shared_ptr<fg::AudioClip> clip() {
    auto c = std::make_shared<fg::AudioClip>();
    c->sampleRate = 1000;
    c->samples.assign(100, 0);
    return c;
}

inline std::shared_ptr<FishItem> fishKind(std::int32_t scaleValue = 2, std::int32_t durability = 1) {
    auto fish = std::make_shared<FishItem>();
    fish->fishName = "Sardine";
    fish->scaleValue = scaleValue;
    fish->scaleDurability = durability;
    fish->value = 8;
    fish->camSize = 5.0f;
    fish->helpText = "help.fish.sardine";
    return fish;
}

struct ScalingWorld {
    explicit ScalingWorld(std::filesystem::path assets = {}) : tw(std::move(assets)) {
        fg::app::registerEngineTypes(tw.registry);
        fg::app::registerGameTypes(tw.registry);
        fg::addPictureLoaders(tw->assets());
        fg::addAudioClipLoader(tw->assets());
        fg::addBox2DPhysics(*tw);
        audio = static_cast<OneShotAudio*>(&tw->addSystem(std::make_unique<OneShotAudio>(*tw)));
        ads = static_cast<fg::RecordingAdService*>(&tw->addSystem(std::make_unique<fg::RecordingAdService>(*tw)));
        prefs = std::make_unique<ScopedGamePrefs>(store, &*tw);
        tw->createObject("Audio")->addComponent<AudioManager>();
    }

    fg::World& world() { return *tw; }
    void frames(int count, double dt = kStep) { tw.frames(count, dt); }
    float now() { return tw->time().time; }
    fg::GameObject* object(const std::string& name, glm::vec2 at = {0, 0}, fg::Transform* parent = nullptr) {
        fg::GameObject* o = tw->createObject(name, parent);
        o->transform().setPosition({at.x, at.y, 0.0f});
        return o;
    }
    template <class C, class F>
    C* add(fg::GameObject* o, F&& configure) {
        return fg::test::addConfigured<C>(o, std::forward<F>(configure));
    }

    // A scale of radius 0.5 at `at`, with a sprite renderer.
    ScaleHealth* scale(glm::vec2 at, fg::Transform* parent = nullptr) {
        fg::GameObject* o = object("Scale", at, parent);
        o->addComponent<fg::SpriteRenderer>();
        add<fg::CircleCollider2D>(o, [](fg::CircleCollider2D& c) {
            c.setIsTrigger(true);
            c.setRadius(0.5f);
        });
        return add<ScaleHealth>(o, [&](ScaleHealth& s) {
            s.popOffSound = pop;
            s.crack = crackSound;
        });
    }
    // A 0.4 x 1 knife tagged "Knife", far left of everything, with damage and speed limit.
    KnifeMovement* knife(std::int32_t damage = 1, std::int32_t maxSpeed = 900) {
        fg::GameObject* o = object("Knife", kAway);
        o->setTag("Knife");
        add<fg::Rigidbody2D>(o, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        add<fg::BoxCollider2D>(o, [](fg::BoxCollider2D& b) {
            b.setIsTrigger(true);
            b.setSize({0.4f, 1.0f});
        });
        auto record = std::make_shared<Knife>();
        record->DisplayName = "item.knife.butter";
        record->damage = damage;
        record->maxSpeed = maxSpeed;
        record->scrapeSound = scrape;
        record->movementSound = swish;
        return add<KnifeMovement>(o, [&](KnifeMovement& k) {
            k.SetKnife(record);
            k.SetKnifeDamage(damage);
            k.SetKnifeSpeed(maxSpeed);
        });
    }
    // A speed meter that does not measure: tests set its reading.
    MouseSpeed* fixedMeter(float speed) {
        MouseSpeed* meter = object("Meter")->addComponent<MouseSpeed>();
        meter->setEnabled(false);
        meter->mouseSpeed = speed;
        meter->mouseDelta = {1.0f, 0.0f, 0.0f};  // the pointer moves, left to right
        return meter;
    }
    // The knife leaves whatever it touches, then enters at `at` in the next step.
    void touch(KnifeMovement* k, glm::vec2 at) {
        k->transform().setPosition({kAway, 0.0f});
        frames(1);
        k->transform().setPosition({at, 0.0f});
        frames(1);
    }

    static constexpr glm::vec2 kAway{-40.0f, 0.0f};
    std::shared_ptr<fg::AudioClip> pop = clip(), crackSound = clip(), scrape = clip(), swish = clip();
    fg::MemoryPreferenceStore store;
    std::unique_ptr<ScopedGamePrefs> prefs;
    fg::test::TestWorld tw;
    OneShotAudio* audio = nullptr;
    fg::RecordingAdService* ads = nullptr;
};

}  // namespace scaling_test
