/*
 * Builds a playable boat scene and steps it frame by frame, so a test can place the character,
 * press keys and look at the result. The BoatWorld constructor registers the component types, adds
 * the systems, creates the objects in the order their links need and runs one frame before a test
 * sees them. After that, data goes in through `held`, `standAt`, `fish` and `meat`, and `frames`
 * moves it through the components. The audio backend and the fake customers record calls for later
 * checks. The world owns its objects; the pointers kept here are borrowed.
 */
#pragma once
// A headless deck for the boat tests, built in code: the player's stats and inventory,
// the audio manager, a boat tagged "PlayerBoat" with the hook launcher and the character
// (movement and zone tracking), the three zone objects with their indicators and
// markers, physics on Box2D, tweens and a recording ad service. Keys are held through
// `held`; a press is a key down for one frame, then up for one. Frames default to 0.02 s (one physics step).
#include "boat/boat_types.h"
#include "boat/interations_handler.h"
#include "boat/player_movement.h"
#include "boat/sprite_effect.h"
#include "engine/ads/recording_ad_service.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/headless/memory_preference_store.h"
#include "fishing/fishing_types.h"
#include "fishing/hook_launcher.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/audio_manager.h"
#include "services/event_center.h"
#include "services/event_instance.h"
#include "state/game_prefs.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"
#include "state/state_types.h"
#include "fishing/fishing_world.h"
#include "support/test_world.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace boat_test {

using fishing_test::kHookTemplate;

inline constexpr float kStep = 0.02f;
using State = HookLauncher::HookLauncherState;

// An audio backend that plays nothing and keeps every one-shot's clip, in order.
class OneShotAudio : public fg::AudioSystem {
public:
    explicit OneShotAudio(fg::World& world) : AudioSystem(world) {}
    // A source counts as playing until it is stopped or released: no clip runs out by itself here.
    void play(fg::AudioSource& s) override { playing_.insert(&s); }
    void stop(fg::AudioSource& s) override { playing_.erase(&s); }
    // Source and volume are dropped, and the source is not marked as playing, so a one-shot does
    // not change `isPlaying`.
    void playOneShot(fg::AudioSource&, const std::shared_ptr<fg::AudioClip>& clip, float) override {
        shots.push_back(clip);
    }
    bool isPlaying(const fg::AudioSource& s) override { return playing_.contains(&s); }
    void changed(fg::AudioSource&) override {}
    void release(fg::AudioSource& s) override { playing_.erase(&s); }

    // Compares pointers, not samples: two clips made by separate `clipOf(0.1)` calls are counted
    // apart.
    std::size_t count(const std::shared_ptr<fg::AudioClip>& clip) const {
        return static_cast<std::size_t>(std::count(shots.begin(), shots.end(), clip));
    }
    std::vector<std::shared_ptr<fg::AudioClip>> shots;

private:
    std::set<const fg::AudioSource*> playing_;
};

// Every text raised on "提示文本" while it lives.
class TipListener {
public:
    // The delegate holds `this`, so a listener must stay at one address while it lives. The
    // destructor builds the delegate again from the same method and object to take the same
    // listener off.
    TipListener() { EventCenter::Instance().AddEventListener<std::string>("提示文本", handler()); }
    ~TipListener() { EventCenter::Instance().RemoveEventListener<std::string>("提示文本", handler()); }
    void heard(std::string tip) { tips.push_back(std::move(tip)); }
    std::vector<std::string> tips;

private:
    fg::Delegate<void(std::string)> handler() { return fg::Delegate<void(std::string)>::bind<&TipListener::heard>(this); }
};

// Silence at 1000 samples a second: 0.1 s gives 100 samples, 4 s gives 4000. A fraction of a
// sample is cut off.
inline std::shared_ptr<fg::AudioClip> clipOf(double seconds) {
    auto clip = std::make_shared<fg::AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

// Stands in for the customer queue.
class FakeCustomers : public CustomerFeeder {
public:
    int fed = 0;
    void FeedCurrentCustomer() override { ++fed; }
};

struct Zone {
    fg::GameObject* object = nullptr;
    fg::GameObject* indicator = nullptr;   // the action indicator
    fg::GameObject* indicator1 = nullptr;  // the zone indicator
    SpriteEffect* marker = nullptr;
};

struct BoatWorld {
    // Zone boxes are 2 wide, so they span 5 to 7, -3 to -1 and -8 to -6. The character is 0.8
    // wide: at x = 0 it reaches from -0.4 to 0.4 and touches none of them, and the same holds for
    // its start at x = 2.
    static constexpr float kFishingX = 6.0f, kScalingX = -2.0f, kFeedingX = -7.0f, kDeckY = -7.0f;

    explicit BoatWorld(int capacity = 2, bool withCustomers = false) : tw(assetsFor(dir)) {
        fg::registerRenderTypes(tw.registry);
        fg::registerUiTypes(tw.registry);
        fg::registerAudioTypes(tw.registry);
        fg::registerPhysicsTypes(tw.registry);
        registerStateTypes(tw.registry);
        registerAudioServiceTypes(tw.registry);
        registerFishingTypes(tw.registry);
        registerBoatTypes(tw.registry);
        physics = &fg::addBox2DPhysics(*tw);
        physics->layers().set(8, "Obstacle");
        audio = static_cast<OneShotAudio*>(&tw->addSystem(std::make_unique<OneShotAudio>(*tw)));
        tw->addSystem(std::make_unique<fg::Tweens>(*tw));
        ads = static_cast<fg::RecordingAdService*>(&tw->addSystem(std::make_unique<fg::RecordingAdService>(*tw)));
        prefs = std::make_unique<ScopedGamePrefs>(store, &*tw);
        // Sets each key on every call, up as well as down; a key taken out of `held` is released
        // that way. The lambda keeps `this`, so a BoatWorld must not be copied or moved.
        tw->setInputPump([this](fg::Input& in) {
            for (int k = 0; k < static_cast<int>(fg::Key::Count); ++k)
                in.setKey(static_cast<fg::Key>(k), held.contains(static_cast<fg::Key>(k)));
        });

        stats = add<PlayerStats>(object("PlayerStats"), [](PlayerStats& s) { s.bao = true; });
        inventory = add<PlayerInventory>(object("PlayerInventory"), [&](PlayerInventory& i) {
            i.bao = true;
            i.saveId = "Player";
            i.maxFishInInventory = capacity;
        });
        add<AudioManager>(object("AudioManager"), [](AudioManager& a) { a.seaBGM = clipOf(4.0); });

        if (withCustomers) customers = add<FakeCustomers>(object("CustomerManager"), [](FakeCustomers&) {});
        boat = object("Boat", {0, -7.5f});
        boat->setTag("PlayerBoat");
        firingPoint = object("FiringPoint", {kFishingX, -9});
        launcher = add<HookLauncher>(child("Launcher", boat), [&](HookLauncher& l) { l.firingPoint = firingPoint; });
        fishing = zone("Fishing Trigger", kFishingX);
        scaling = zone("Scaling Trigger", kScalingX);
        feeding = zone("Feeding Trigger", kFeedingX);
        fg::GameObject* character = child("Player", boat, {2, kDeckY});
        add<fg::BoxCollider2D>(character, [](fg::BoxCollider2D& b) {
            b.setIsTrigger(true);
            b.setSize({0.8f, 1.6f});
        });
        zones = add<InterationsHandler>(character, [&](InterationsHandler& h) {
            h.fishingIndicator = fishing.indicator;
            h.scalingIndicator = scaling.indicator;
            h.feedingIndicator = feeding.indicator;
            h.fishingIndicator1 = fishing.indicator1;
            h.scalingIndicator1 = scaling.indicator1;
            h.feedingIndicator1 = feeding.indicator1;
            h.spriteEffects = {fishing.marker, scaling.marker, feeding.marker};
        });
        player = add<PlayerMovement>(character, [&](PlayerMovement& p) {
            p.walkSound = footstep;
            setField(p, "playerSpeed", 5.0);
            setField(p, "scalingScene", "Scaling");
        });
        // The launcher is created before the character, so this link can only be made now. No
        // frame has run yet, so no update has missed it.
        launcher->playerTransform = character;
        stats->currentHook = std::make_shared<HookItem>();
        stats->currentHook->hookProjectile = tw->assets().load<fg::Template>("templates/hook");
        stats->currentRod = std::make_shared<RodItem>();
        // In seconds: 2 s is 100 frames of 0.02 s, after which a dive turns to reeling in.
        stats->currentRod->maxDepthTime = 2;
        stats->currentRod->speed = 1;
        stats->currentRod->retractionSpeed = 20;
        // Runs the first starts and one physics step; the indicators are hidden by the time a test
        // begins.
        frames(1);
    }
    // The pump reads `held`, which is declared after `tw` and so is destroyed before it. Taking
    // the pump off first means the world can't reach a dead set while it is torn down.
    ~BoatWorld() { tw->setInputPump({}); }

    // Static because it runs in the initializer list, before `tw` exists. The files have to be on
    // disk before the world is built on this folder.
    static std::filesystem::path assetsFor(const fg::test::TempDir& dir) {
        dir.write("templates/hook.json", kHookTemplate);
        dir.write("settings/layers.json", R"({"layers": {"Obstacle": 8, "Hook": 9, "Fish": 10}})");
        return dir.path();
    }
    // Sets an editor field as a scene file does (for fields the code keeps private).
    void setField(fg::Component& c, const std::string& field, const fg::Json& value) {
        // Falls back to the registry when the component does not know its type yet. An unknown
        // type or field throws, so a renamed field stops the test at once instead of leaving a
        // default in place.
        const fg::ComponentType* type = c.type() ? c.type() : tw.registry.find(typeid(c));
        const fg::FieldInfo* info = type ? type->field(field) : nullptr;
        if (!info) throw std::logic_error("no editor field '" + field + "'");
        fg::LoadContext ctx(tw->assets(), "test");
        info->read(type->selfOfComponent(&c), value, ctx);
        ctx.runFixups();
    }

    // Every error line logged so far (exceptions escaping notifications end up here).
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const fg::LogLine& line : tw.log.lines)
            if (line.level == fg::LogLevel::Error) found.push_back(line.text);
        return found;
    }

    fg::World& world() { return *tw; }
    void frames(int count, double dt = kStep) { tw.frames(count, dt); }
    // Down for one frame, then up for one, so the next press counts as a new one.
    void press(fg::Key key) {
        // A press takes two frames, 0.04 s, so timed checks after it start that much later. It
        // also lets go of a key the test was already holding.
        held.insert(key);
        frames(1);
        held.erase(key);
        frames(1);
    }
    fg::GameObject* object(const std::string& name, glm::vec2 position = {0, 0}) {
        fg::GameObject* o = tw->createObject(name);
        o->transform().setPosition({position.x, position.y, 0.0f});
        return o;
    }
    fg::GameObject* child(const std::string& name, fg::GameObject* parent, glm::vec2 position = {0, 0}) {
        fg::GameObject* o = tw->createObject(name, &parent->transform());
        o->transform().setPosition({position.x, position.y, 0.0f});
        return o;
    }
    // Adds a component set up by `configure` before its creation notification runs.
    template <class C, class F>
    C* add(fg::GameObject* o, F&& configure) {
        return fg::test::addConfigured<C>(o, std::forward<F>(configure));
    }
    // The handler reports a zone by its object's name, so `lastInteraction` becomes the text
    // passed here.
    Zone zone(const std::string& name, float x) {
        Zone z;
        z.object = object(name, {x, kDeckY});
        add<fg::Rigidbody2D>(z.object, [](fg::Rigidbody2D& b) { b.setBodyType(fg::RigidbodyType2D::Kinematic); });
        add<fg::BoxCollider2D>(z.object, [](fg::BoxCollider2D& b) {
            b.setIsTrigger(true);
            b.setSize({2, 2});
        });
        z.indicator = object(name + " Action", {x, -5});
        z.indicator1 = object(name + " Zone", {x, -6});
        fg::GameObject* m = object(name + " Marker", {x, -4});
        add<fg::SpriteRenderer>(m, [](fg::SpriteRenderer& s) { s.setColor({0.9f, 0.8f, 0.6f, 1.0f}); });
        // Added after the renderer and the position are in place, as it works on both.
        z.marker = add<SpriteEffect>(m, [](SpriteEffect&) {});
        return z;
    }
    // Puts the character at `x` on the deck and lets a physics step see it there.
    void standAt(float x) {
        // Jumps rather than walks, and keeps height and depth. The contacts of the one frame are
        // in before it returns, so callers can check the zone at once.
        const glm::vec3 p = player->transform().position();
        player->transform().setPosition({x, p.y, p.z});
        frames(1);
    }
    // Goes straight into the list without looking at `maxFishInInventory`, so a test can fill the
    // bag or go beyond it.
    void fish(int n) {
        for (int i = 0; i < n; ++i) {
            auto f = std::make_shared<FishItem>();
            f->fishName = "Sardine";
            inventory->unscaledFish.push_back(f);
        }
    }
    void meat(int n) {
        for (int i = 0; i < n; ++i) {
            auto f = std::make_shared<FishItem>();
            f->fishName = "Sardine";
            f->scaled = true;
            inventory->scaledFish.push_back(f);
        }
    }
    float playerX() const { return player->transform().position().x; }

    // The order matters: `tw` is built on `dir` in the initializer list, and `prefs` uses `store`.
    // Members are destroyed in reverse, so the folder and the store are still there while the
    // world is torn down.
    fg::test::TempDir dir;
    fg::MemoryPreferenceStore store;
    std::unique_ptr<ScopedGamePrefs> prefs;
    fg::test::TestWorld tw;
    fg::Box2DPhysics* physics = nullptr;
    OneShotAudio* audio = nullptr;
    fg::RecordingAdService* ads = nullptr;
    std::set<fg::Key> held;
    std::shared_ptr<fg::AudioClip> footstep = clipOf(0.1);

    PlayerStats* stats = nullptr;
    PlayerInventory* inventory = nullptr;
    fg::GameObject* boat = nullptr;
    fg::GameObject* firingPoint = nullptr;
    HookLauncher* launcher = nullptr;
    PlayerMovement* player = nullptr;
    InterationsHandler* zones = nullptr;
    FakeCustomers* customers = nullptr;
    Zone fishing, scaling, feeding;
};

}  // namespace boat_test
