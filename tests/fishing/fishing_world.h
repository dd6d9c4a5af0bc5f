#pragma once
// A headless world for the fishing tests: physics on Box2D, the silent audio backend, an
// in-memory preference store bound to GamePrefs, and every content type registered.
// Frames default to 0.02 s, one physics step each, so trigger and query timings are exact.
#include "engine/box2d/box2d_physics.h"
#include "engine/headless/memory_preference_store.h"
#include "engine/headless/silent_audio.h"
#include "fishing/fishing_types.h"
#include "platform/audio.h"
#include "platform/camera_system.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "services/audio_manager.h"
#include "state/game_prefs.h"
#include "state/state_types.h"
#include "support/test_world.h"

#include <memory>
#include <string>

namespace fishing_test {

inline constexpr int kObstacleLayer = 8;
inline constexpr int kHookLayer = 9;
inline constexpr int kFishLayer = 10;
inline constexpr float kStep = 0.02f;

// A hook the launcher can fire: kinematic, a trigger, with the three hook components.
inline constexpr const char* kHookTemplate = R"({"object": {"name": "Hook", "layer": 9, "components": [
    {"type": "Rigidbody2D", "bodyType": 1},
    {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
    {"type": "HookMovement", "obstacles": ["Obstacle"]},
    {"type": "HookAttacking"},
    {"type": "HookTrailManager", "hookPoint": "Hook/Point"}],
  "children": [{"name": "Point", "position": [0, 0.4]},
               {"name": "Trail", "components": [{"type": "TrailRenderer"}]},
               {"name": "Line", "components": [{"type": "LineRenderer", "points": [[0, 0], [0, 0]]}]}]}})";

struct FishingWorld {
    explicit FishingWorld(std::filesystem::path assets = {}) : tw(std::move(assets)) {
        fg::registerRenderTypes(tw.registry);
        fg::registerAudioTypes(tw.registry);
        fg::registerCameraTypes(tw.registry);
        fg::registerPhysicsTypes(tw.registry);
        registerStateTypes(tw.registry);
        registerAudioServiceTypes(tw.registry);
        registerFishingTypes(tw.registry);
        physics = &fg::addBox2DPhysics(*tw);
        physics->layers().set(kObstacleLayer, "Obstacle");
        physics->layers().set(kHookLayer, "Hook");
        physics->layers().set(kFishLayer, "Fish");
        tw->addSystem(std::make_unique<fg::SilentAudio>(*tw));
        prefs = std::make_unique<ScopedGamePrefs>(store, &*tw);
    }

    fg::World& world() { return *tw; }
    void frames(int count, double dt = kStep) { tw.frames(count, dt); }
    fg::GameObject* object(const std::string& name, glm::vec2 position = {0, 0}, int layer = 0) {
        fg::GameObject* o = tw->createObject(name);
        o->transform().setPosition({position.x, position.y, 0.0f});
        o->setLayer(layer);
        return o;
    }
    // Adds a component set up by `configure` before its creation notification runs.
    template <class C, class F>
    C* add(fg::GameObject* o, F&& configure) {
        return fg::test::addConfigured<C>(o, std::forward<F>(configure));
    }
    template <class C>
    C* add(fg::GameObject* o) {
        return o->addComponent<C>();
    }
    // A static box on the obstacle layer, `size` wide and high, centred at `center`.
    fg::GameObject* wall(glm::vec2 center, glm::vec2 size, int layer = kObstacleLayer) {
        fg::GameObject* o = object("Wall", center, layer);
        add<fg::BoxCollider2D>(o, [&](fg::BoxCollider2D& b) { b.setSize(size); });
        return o;
    }
    // The store outlives the world, so components that save while the world shuts down
    // still find it bound.
    fg::MemoryPreferenceStore store;
    std::unique_ptr<ScopedGamePrefs> prefs;
    fg::test::TestWorld tw;
    fg::Box2DPhysics* physics = nullptr;
};

// The game's layer names for content read from a test's own asset folder.
inline void writeLayerNames(const fg::test::TempDir& assets) {
    assets.write("settings/layers.json", R"({"layers": {"Obstacle": 8, "Hook": 9, "Fish": 10}})");
}

// A clip of `seconds` of silence.
inline std::shared_ptr<fg::AudioClip> clipOf(double seconds) {
    auto clip = std::make_shared<fg::AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

}  // namespace fishing_test
