// The frame cost of the scaling scene as the player meets it: the real scene and content
// (headless engine systems, as `fishgalley --headless` runs them) with the largest fish,
// the swordfish (24 scales, durability 4), and the butter knife sweeping its rows from
// left to right at 600 px/s, the pointer jumping back to the left of the next row. Each
// frame: the swipe meter, the knife following the pointer, the panel, one physics step
// with the knife's trigger contacts on the scales (scrapes, pop-offs and their effects).
// When every scale is off or cracked the scene is loaded again, outside the timing.
//
//   build/bench/scaling_bench     (goal: under 0.3 ms a frame)
#include "app/engine_wiring.h"
#include "app/game_session.h"
#include "app/options.h"
#include "platform/render.h"
#include "platform/world.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "state/fish_item.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStepPixels = 10.0f;  // 600 px/s, under the butter knife's 900
constexpr float kRunUp = 160.0f;      // pixels left of a row: the jump's held peak runs out first

struct ScalingScene {
    bench::BenchFolder save{"fg_scaling_bench"};
    fg::app::Options options;
    std::unique_ptr<fg::app::GameSession> session;
    std::vector<float> rows;  // screen y of each row of scales
    float left = 0.0f, right = 0.0f;
    std::size_t row = 0;
    glm::vec2 pointer{0.0f};
    int reloads = 0;

    ScalingScene() {
        options.headless = true;
        options.scene = "Scaling";
        options.saveDir = save.path().string();
        session = std::make_unique<fg::app::GameSession>(options, fg::app::RunMode::Headless);
        session->detachConsole();
        std::string error;
        if (!session->loadFirstScene(error)) throw std::runtime_error(error);
        start();
    }
    ~ScalingScene() { session->world().shutdown(); }

    fg::World& world() { return session->world(); }
    ScalingSceneManager* manager() { return world().findObjectOfType<ScalingSceneManager>(); }

    // The swordfish instead of the inventory's fish; slid in and past the scales' delay.
    void start() {
        manager()->fish = world().assets().load<FishItem>("records/fish/Swordfish");
        for (int i = 0; i < 90; ++i) world().runFrame(kFrame);
        const fg::Camera* camera = fg::Camera::main(world());
        std::set<int> ys;
        left = 1e9f;
        right = -1e9f;
        for (ScaleHealth* s : world().findObjectsOfType<ScaleHealth>()) {
            const glm::vec2 at = camera->worldToScreenPoint(s->transform().position());
            ys.insert(static_cast<int>(std::lround(at.y)));
            left = std::min(left, at.x);
            right = std::max(right, at.x);
        }
        rows.assign(ys.begin(), ys.end());
        row = 0;
        pointer = {left - kRunUp, rows[0]};
        world().input().setPointer(pointer);
    }
    // Moves the pointer one frame's worth; true when a sweep of all rows has ended.
    bool advance() {
        pointer.x += kStepPixels;
        bool wrapped = false;
        if (pointer.x > right + 60.0f) {
            row = (row + 1) % rows.size();
            wrapped = row == 0;
            pointer = {left - kRunUp, rows[row]};
        }
        world().input().setPointer(pointer);
        return wrapped;
    }
    bool allDone() {
        const ScalingSceneManager* m = manager();
        return m->ScalesLeft() == m->ScalesCracked();
    }
    void reload() {
        world().loadScene("Scaling");
        world().runFrame(kFrame);
        ++reloads;
        start();
    }
};

void BM_ScalingFrame(benchmark::State& state) {
    ScalingScene scene;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::int64_t popped = 0;
    for (auto _ : state) {
        const bool wrapped = scene.advance();
        const auto t0 = std::chrono::steady_clock::now();
        scene.world().runFrame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (wrapped && scene.allDone()) {
            state.PauseTiming();
            popped += scene.manager()->GetTotalValue() / 8;
            scene.reload();
            state.ResumeTiming();
        }
    }
    state.counters["scales_popped"] = static_cast<double>(popped);
    state.counters["reloads"] = scene.reloads;
    bench::reportPercentiles(state, micros);
}
BENCHMARK(BM_ScalingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
