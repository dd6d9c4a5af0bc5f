// Records tests/fishing/dive_script.json: one dive in the fishing test scene, played the
// way the headless runner plays a script, by a steersman who turns the hook toward the
// nearest fish. The replay is exact because the runner is deterministic; record again
// whenever the sea's content or the fish's behaviour changes.
//
//   record_dive [WAIT_FRAMES] > tests/fishing/dive_script.json
#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/script_pump.h"
#include "fishing/fish_movement.h"
#include "fishing/hook_launcher.h"
#include "platform/world.h"
#include "state/player_inventory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "asset_dir.h"

namespace {

using State = HookLauncher::HookLauncherState;

// Hold D to turn counter-clockwise toward the fish, A for clockwise, nothing when the
// hook is heading at it already.
std::vector<fg::Key> steer(fg::World& world, const HookLauncher& launcher) {
    const fg::GameObject* hook = launcher.hook();
    if (!hook) return {};
    const glm::vec2 at(hook->transform().position());
    const glm::vec2 heading = -glm::vec2(hook->transform().up());
    float nearest = 1e9f;
    glm::vec2 target{};
    for (const FishMovement* fish : world.findObjectsOfType<FishMovement>()) {
        const glm::vec2 p(fish->transform().position());
        if (glm::distance(p, at) < nearest) {
            nearest = glm::distance(p, at);
            target = p;
        }
    }
    if (nearest > 1e8f) return {};
    const glm::vec2 toFish = glm::normalize(target - at);
    if (glm::dot(toFish, heading) >= 0.995f) return {};
    const float cross = heading.x * toFish.y - heading.y * toFish.x;
    return {cross > 0.0f ? fg::Key::D : fg::Key::A};
}

}  // namespace

int main(int argc, char** argv) {
    const int wait = argc > 1 ? std::atoi(argv[1]) : 600;  // frames for the sea to fill
    fg::app::Options options;
    options.headless = true;
    options.saveDir = (std::filesystem::temp_directory_path() / "fishgalley-record-dive").string();
    std::filesystem::remove_all(options.saveDir);

    fg::ContentRegistry registry;
    fg::app::registerEngineTypes(registry);
    fg::app::registerGameTypes(registry);
    fg::World world(registry, FG_ASSET_DIR, options.seed);
    fg::app::addEngineSystems(world, options, fg::app::RunMode::Headless);
    fg::app::bindGameServices(world);
    world.loadBuildList();
    world.loadSceneNow("FishingTest");

    fg::app::InputScript script;
    fg::app::ScriptPlayer player(script);
    fg::app::ScriptedInput scripted;
    world.setInputPump(fg::app::scriptedInput(world, player, scripted));
    // One frame holding `hold` (and pressing `press` in it).
    auto frame = [&](std::vector<fg::Key> hold = {}, std::vector<fg::Key> press = {}) {
        fg::app::ScriptStep step;
        step.hold = std::move(hold);
        step.press = std::move(press);
        script.steps.push_back(std::move(step));
        world.runFrame(options.dt);
    };
    const HookLauncher* launcher = world.findObjectOfType<HookLauncher>();
    if (!launcher) {
        std::fprintf(stderr, "record_dive: the FishingTest scene has no HookLauncher\n");
        return 1;
    }
    for (int i = 0; i < wait; ++i) frame();
    frame({}, {fg::Key::E});
    while (launcher->launcherState() == State::Firing) frame(steer(world, *launcher));
    for (int i = 0; i < 600; ++i) frame();  // the reel-in

    // Runs of equal frames, one step each.
    std::printf("[\n");
    for (std::size_t i = 0; i < script.steps.size();) {
        std::size_t j = i;
        while (j < script.steps.size() && script.steps[j].hold == script.steps[i].hold &&
               script.steps[j].press.empty() && script.steps[i].press.empty())
            ++j;
        if (j == i) ++j;
        std::string step = "  {\"frames\": " + std::to_string(j - i);
        for (fg::Key k : script.steps[i].hold) step += ", \"hold\": [\"" + fg::keyName(k) + "\"]";
        for (fg::Key k : script.steps[i].press) step += ", \"press\": [\"" + fg::keyName(k) + "\"]";
        std::printf("%s}%s\n", step.c_str(), j < script.steps.size() ? "," : "");
        i = j;
    }
    std::printf("]\n");
    const PlayerInventory* inventory = PlayerInventory::Instance.get();
    std::fprintf(stderr, "record_dive: %zu fish caught, the launcher %s\n", inventory ? inventory->unscaledFish.size() : 0,
                 launcherStateName(launcher->launcherState()));
    world.shutdown();
    return 0;
}
