// The frame cost of the sea under the boat: N fish of the game's templates wandering
// among the rocks, walls and swaying scenery of the hub's sea (each frame: a heading, the
// hook-notice overlap while no hook is noticed, the obstacle ray, the move and turn), a diving hook,
// and the physics step that moves the colliders and finds the trigger contacts.
// 20 fish is the game's population; 2,000 a crowded sea (goal: 0.7 ms a frame); the cost
// per fish from 250 to 16,000 shows how it scales (goal: within 20%).
#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "engine/box2d/box2d_physics.h"
#include "engine/render/render_wiring.h"
#include "fishing/fish_movement.h"
#include "platform/audio.h"
#include "platform/camera_system.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>
#include "asset_dir.h"

namespace {

const char* const kFish[] = {"sardine", "mackerel", "snapper", "salmon", "tuna", "swordfish"};

struct Sea {
    fg::ContentRegistry registry;
    std::unique_ptr<fg::World> world;

    explicit Sea(int fishCount) {
        // Every type the game's content may use, so templates that gain a part still load.
        fg::app::registerEngineTypes(registry);
        fg::app::registerGameTypes(registry);
        world = std::make_unique<fg::World>(registry, FG_ASSET_DIR, 7);
        fg::addPictureLoaders(world->assets());
        fg::addAudioClipLoader(world->assets());
        fg::addBox2DPhysics(*world);
        // The game's camera, made before the scenery as in the hub, looking down at the dive:
        // the parallax layers follow it.
        fg::GameObject* camera = world->createObject("Main Camera");
        camera->setTag(fg::Camera::kMainCameraTag);
        camera->transform().setPosition({6, -20, -10});
        camera->addComponent<fg::Camera>();

        fg::GameObject* sea = world->instantiate(*world->assets().load<fg::Template>("templates/hub/sea"),
                                                 glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        // A fixed population instead of the spawners' refills.
        world->destroy(&sea->transform().find("Spawn Areas")->gameObject());
        // The living scenery around it: light shafts, bubbles, far silhouettes, sky.
        world->instantiate(*world->assets().load<fg::Template>("templates/hub/scenery"), glm::vec3(0.0f),
                           glm::quat(1, 0, 0, 0));
        fg::Random& random = world->random();
        for (int i = 0; i < fishCount; ++i) {
            auto kind = world->assets().load<fg::Template>(std::string("templates/fish/") + kFish[i % 6]);
            const glm::vec3 at(random.range(-19.0f, 19.0f), random.range(-38.0f, -10.5f), 0.0f);
            world->instantiate(*kind, at, glm::quat(1, 0, 0, 0));
        }
        world->instantiate(*world->assets().load<fg::Template>("templates/hooks/hook"), glm::vec3(6, -9, 0),
                           glm::quat(1, 0, 0, 0));
        // Six seconds of sea: every fish started and moving, and the crowd round the hook
        // settled (in a sea of 16,000 the fish noticing it keep growing for about five).
        for (int i = 0; i < 300; ++i) world->runFrame(0.02);
    }
    ~Sea() { world->shutdown(); }
};

// One frame of 0.02 s (one physics step), per fish and in total.
void BM_SeaFrame(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)));
    for (auto _ : state) sea.world->runFrame(0.02);
    int noticed = 0;
    for (FishMovement* f : sea.world->findObjectsOfType<FishMovement>()) noticed += f->noticedHook() != nullptr;
    state.counters["fish"] = static_cast<double>(state.range(0));
    state.counters["noticed_hook"] = noticed;
    // Seconds of frame per fish.
    state.counters["per_fish"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeaFrame)->Arg(20)->Arg(250)->Arg(2000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
