/*
 * Plays a script, a frame count or both without a window, then writes the state dump and commits
 * the save. The loop steps the world by a fixed time until the frames run out or something stops
 * it, and the checks after it turn the cause into an exit code: 2 for a script that cannot be read
 * or names a missing button, 1 for other failures, 0 for success.
 */
#include "app/headless_runner.h"

#include "app/game_session.h"
#include "app/input_script.h"
#include "app/preference_system.h"
#include "app/offscreen_shot.h"
#include "app/script_pump.h"
#include "app/state_dump.h"
#include "platform/world.h"

#include <memory>
#include <string>

namespace fg::app {

int runHeadless(const Options& options) {
    InputScript script;
    try {
        if (!options.scriptFile.empty()) script = loadInputScript(options.scriptFile);
    } catch (const std::exception& e) {
        return fail(e.what(), 2);
    }

    GameSession session(options, RunMode::Headless);
    World& world = session.world();
    std::string error;
    if (!session.loadFirstScene(error)) return fail(error, 1);

    ScriptPlayer player(script);
    ScriptedInput scripted;
    world.setInputPump(scriptedInput(world, player, scripted));
    std::unique_ptr<OffscreenShot> shot;
    // A failed attach leaves the error set, so the loop below runs no frame.
    if (!options.screenshotFile.empty() && !(shot = OffscreenShot::attach(world, options, error))) error += " (--screenshot)";
    int frames = 0;
    const int total = options.frames > 0 ? options.frames : script.totalFrames();
    for (; frames < total && !world.quitRequested() && error.empty() && scripted.missingButton.empty(); ++frames) {
        world.runFrame(options.dt);
        // Shots number the frames from 1 while the counter starts at 0, hence the + 1.
        if (shot && !shot->afterFrame(frames + 1, error)) error = "screenshot: " + error;
    }
    if (!error.empty()) return fail(error, 1);
    if (!world.runFailure().empty()) return fail(world.runFailure(), 1);
    if (!scripted.missingButton.empty()) return fail(scripted.error(), 2);

    // A name that is not UTF-8 (from a hand-edited save) shows as U+FFFD instead of ending the run.
    const std::string text = dumpState(world, frames, session.capture()).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    session.detachConsole();
    world.shutdown();
    std::string problem;
    const bool saved = commitPreferences(world, problem);
    // Written before a failed save is reported, so the final state can be read in that case too.
    if (!writeDump(text, options.dumpStateFile))
        return fail("cannot write the state dump to " + options.dumpStateFile, 1);
    if (!saved) return fail("progress could not be saved: " + problem, 1);
    return 0;
}

}  // namespace fg::app
