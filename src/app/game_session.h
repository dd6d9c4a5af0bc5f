#pragma once
// What both runners set up alike: the content types, the world on the asset folder, its
// log going to the dump's capture and (warnings and up) to standard error, the engine
// systems of the run's mode, and the first scene.
#include "app/engine_wiring.h"
#include "app/options.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

#include <optional>
#include <string>

namespace fg::app {

class GameSession {
public:
    GameSession(const Options& options, RunMode mode);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    World& world() { return world_; }
    // Every log line of a headless run; of a windowed one only the latest (at most
    // kWindowLogLines, at least half as many).
    const CaptureSink& capture() const { return capture_; }
    static constexpr std::size_t kWindowLogLines = 20000;
    // The build list and the first scene (--scene, else build index 0). False, with the
    // message naming file, object and field, when the content is bad.
    bool loadFirstScene(std::string& error);
    // Log lines from now on go to the dump only.
    void detachConsole() { consoleGuard_.reset(); }

private:
    struct Types {
        Types();
        ContentRegistry registry;
    };

    const Options& options_;
    Types types_;
    World world_;
    CaptureSink capture_;
    StderrSink console_{LogLevel::Warning};
    ScopedSink captureGuard_;
    std::optional<ScopedSink> consoleGuard_;
};

// Prints "fishgalley: MESSAGE" to standard error and returns `code`.
int fail(const std::string& message, int code);
// Writes the dump to `file`, or to standard output when it is empty; false when it cannot.
bool writeDump(const std::string& text, const std::string& file);

}  // namespace fg::app
