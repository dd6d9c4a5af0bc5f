#include "app/headless_runner.h"

#include "app/engine_wiring.h"
#include "app/game_types.h"
#include "app/input_script.h"
#include "app/offscreen_shot.h"
#include "app/script_pump.h"
#include "app/state_dump.h"
#include "platform/world.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace fg::app {

int runHeadless(const Options& options) {
    InputScript script;
    try {
        if (!options.scriptFile.empty()) script = loadInputScript(options.scriptFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fishgalley: %s\n", e.what());
        return 2;
    }

    ContentRegistry registry;
    registerEngineTypes(registry);
    registerGameTypes(registry);
    const std::string assets = options.assetDir.empty() ? std::string(FG_ASSET_DIR) : options.assetDir;
    World world(registry, assets, options.seed);
    CaptureSink capture;
    StderrSink console(LogLevel::Warning);
    world.log().addSink(&capture);
    world.log().addSink(&console);
    addEngineSystems(world, options, RunMode::Headless);
    bindGameServices(world);

    try {
        world.loadBuildList();
        if (options.scene.empty()) world.loadSceneNow(0);
        else world.loadSceneNow(options.scene);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "fishgalley: %s\n", e.what());
        return 1;
    }

    ScriptPlayer player(script);
    ScriptedInput scripted;
    world.setInputPump(scriptedInput(world, player, scripted));
    std::string error;
    std::unique_ptr<OffscreenShot> shot;
    if (!options.screenshotFile.empty() && !(shot = OffscreenShot::attach(world, options, error))) error += " (--screenshot)";
    int frames = 0;
    const int total = options.frames > 0 ? options.frames : script.totalFrames();
    for (; frames < total && !world.quitRequested() && error.empty() && scripted.missingButton.empty(); ++frames) {
        world.runFrame(options.dt);
        if (shot && !shot->afterFrame(frames + 1, error)) error = "screenshot: " + error;
    }
    if (!error.empty() || !scripted.missingButton.empty()) {
        std::fprintf(stderr, "fishgalley: %s\n", error.empty() ? scripted.error().c_str() : error.c_str());
        world.log().removeSink(&console);  // the sinks die before the world
        world.log().removeSink(&capture);
        return error.empty() ? 2 : 1;
    }

    const std::string text = dumpState(world, frames, capture).dump(2) + "\n";
    world.log().removeSink(&console);
    world.shutdown();
    world.log().removeSink(&capture);
    if (options.dumpStateFile.empty()) {
        std::cout << text;
    } else {
        std::ofstream out(options.dumpStateFile, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "fishgalley: cannot write the state dump to %s\n", options.dumpStateFile.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace fg::app
