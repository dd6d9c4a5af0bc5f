#pragma once
// One windowed run, frame by frame: what the desktop's while-loop and the browser's
// per-frame callback both step, so the two cannot drift apart.
#include "app/game_session.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/script_pump.h"

#include <memory>
#include <optional>
#include <string>

namespace fg {
class RenderSystem;
class WindowState;
class SdlDrawBackend;
class SdlWindow;
}  // namespace fg

namespace fg::app {

class WindowLoop {
public:
    // Opens the window and loads the first scene; nullptr after printing the error, with
    // `code` set to the exit code.
    static std::unique_ptr<WindowLoop> start(const Options& options, int& code);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One frame: events, update, draw, present. False once the run is over (window
    // closed, game quit, frame limit reached, or an error).
    bool step();
    // Writes the dump of a scripted run and shuts the world down. Returns the exit code.
    int finish();
    // A scripted or counted run steps fixed frame times, so it repeats exactly.
    bool fixedStep() const { return fixedStep_; }

private:
    explicit WindowLoop(const Options& options);
    // Carries out the settings' fullscreen and size requests and tells the game whether
    // the window is fullscreen, its size, and whether it has the focus or is minimised.
    void syncWindowState();

    Options options_;  // a copy: in the browser the loop outlives main()
    InputScript script_;
    std::optional<GameSession> session_;
    RenderSystem* render_ = nullptr;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlDrawBackend> backend_;
    WindowState* windowState_ = nullptr;  // the game's view of the window, when it has one
    std::optional<ScriptPlayer> player_;
    ScriptedInput scripted_;
    int limit_ = 0;
    bool fixedStep_ = false;
    unsigned long long last_ = 0;
    int frames_ = 0;
    std::optional<int> code_;  // set when the run stopped on an error
};

}  // namespace fg::app
