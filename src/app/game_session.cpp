/*
 * Brings a run up to its first scene and holds small helpers for its messages and its dump. The
 * constructor works in stages: types are registered before the world is built on them, the log
 * sinks are attached before the systems are added, and the game services are bound last.
 */
#include "app/game_session.h"

#include "app/game_types.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include "asset_dir.h"

namespace fg::app {

GameSession::Types::Types() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
}

GameSession::GameSession(const Options& options, RunMode mode)
    : options_(options),
      world_(types_.registry, options.assetDir.empty() ? std::string(FG_ASSET_DIR) : options.assetDir, options.seed),
      capture_(mode == RunMode::Window ? kWindowLogLines : 0),
      captureGuard_(world_.log(), capture_) {
    consoleGuard_.emplace(world_.log(), console_);
    addEngineSystems(world_, options, mode);
    bindGameServices(world_);
}

// Only a ContentError becomes false with its message; an exception of another kind passes through
// to the caller.
bool GameSession::loadFirstScene(std::string& error) {
    try {
        world_.loadBuildList();
        if (options_.scene.empty()) world_.loadSceneNow(0);
        else world_.loadSceneNow(options_.scene);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "fishgalley: %s\n", message.c_str());
    return code;
}

bool writeDump(const std::string& text, const std::string& file) {
    if (file.empty()) {
        std::cout << text;
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace fg::app
