// CPU cost of one frame's drawing work with a backend that draws nothing: the draw
// list for 2,000 sprites and 200 labels (sorting, transforms, UI layout).
#include "engine/render/render_system.h"
#include "engine/render/render_wiring.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace fg;

class NullBackend : public DrawBackend {
public:
    void draw(const DrawList& list) override { benchmark::DoNotOptimize(list.commands.data()); }
};

struct Scene {
    ContentRegistry registry;
    std::unique_ptr<World> world;
    NullBackend backend;
    RenderSystem* render = nullptr;

    Scene(int sprites, int labels) {
        registerRenderTypes(registry);
        registerUiTypes(registry);
        world = std::make_unique<World>(registry, std::filesystem::temp_directory_path());
        addRenderSystems(*world);
        render = world->system<RenderSystem>();
        render->setBackend(&backend);

        GameObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-14, 14), y(-8, 8), z(0, 10), angle(0, 360);
        std::uniform_int_distribution<int> order(0, 9);
        auto picture = std::make_shared<Sprite>(glm::ivec2(64, 64));
        // Half the sprites sit under a parent, as fish under a spawner do.
        GameObject* group = world->createObject("Group");
        for (int i = 0; i < sprites; ++i) {
            GameObject* o = world->createObject("Sprite", i % 2 ? &group->transform() : nullptr);
            o->transform().setPosition({x(rng), y(rng), z(rng)});
            o->transform().setEulerZ(angle(rng));
            auto* s = o->addComponent<SpriteRenderer>();
            s->setSprite(picture);
            s->setSortingOrder(order(rng));
        }

        GameObject* canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        for (int i = 0; i < labels; ++i) {
            // Each label on a panel, as the shop's and the HUD's are.
            GameObject* panel = world->createObject("Panel", &canvas->transform());
            UIRect* r = panel->addComponent<UIRect>();
            r->setAnchors({0, 0}, {0, 0});
            r->setAnchoredPosition({60.0f + (i % 10) * 120.0f, 30.0f + (i / 10) * 34.0f});
            r->setSizeDelta({110, 30});
            panel->addComponent<Image>();
            GameObject* label = world->createObject("Label", &panel->transform());
            label->addComponent<Text>()->setText("Money: " + std::to_string(i * 37));
        }
        world->runFrame(1.0 / 60.0);
    }
    ~Scene() { render->setBackend(nullptr); }
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t commands = 0;
    for (auto _ : state) commands = scene.render->buildDrawList().commands.size();
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)->Args({2000, 200})->Args({2000, 0})->Args({0, 200})->Unit(benchmark::kMicrosecond);

// The whole frame of that scene (no behaviours: time, input, the render phase).
void BM_RenderFrame(benchmark::State& state) {
    Scene scene(2000, 200);
    for (auto _ : state) scene.world->runFrame(1.0 / 60.0);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
