/*
 * Plays a complete windowed run inside one call: set-up, the frame loop, then the dump and
 * shutdown. Everything lives in locals, so their order of declaration matters, as they are
 * destroyed in reverse. Failures leave at once through fail, with code 2 for a bad script or an
 * unknown button path and 1 for the rest.
 */
#include "app/window_runner.h"

#include "app/game_session.h"
#include "app/input_script.h"
#include "app/script_pump.h"
#include "app/state_dump.h"
#include "engine/render/render_system.h"
#include "engine/sdl/font_locator.h"
#include "engine/sdl/sdl_draw_backend.h"
#include "engine/sdl/sdl_window.h"
#include "platform/window.h"
#include "platform/world.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace fg::app {

int runWindow(const Options& options) {
    InputScript script;
    // The script is read first, so a bad one is reported before any font, session or window work.
    if (!options.scriptFile.empty()) {
        try {
            script = loadInputScript(options.scriptFile);
        } catch (const std::exception& e) {
            return fail(e.what(), 2);
        }
    }
    std::string error;
    const std::optional<std::filesystem::path> font = findUiFont(options.fontFile, error);
    if (!font) return fail(error, 1);

    GameSession session(options, RunMode::Window);
    World& world = session.world();
    RenderSystem* render = world.system<RenderSystem>();
    if (!render) return fail("the engine has no render system", 1);

    std::unique_ptr<SdlWindow> window = SdlWindow::open("Fish Galley", {1280, 720}, error);
    if (!window) return fail(error, 1);
    SdlDrawBackend backend(window->renderer(), *font, world.log());
    if (!backend.ready(error)) return fail(error, 1);
    if (std::optional<FontFace> bold = findBoldUiFont(options.fontFile)) backend.setBoldFont(std::move(*bold));
    render->setBackend(&backend);
    // Declared after the backend, so it is destroyed before it on every return, early ones
    // included. Otherwise the render system would be left pointing at a dead local.
    struct Detach {
        RenderSystem* render;
        ~Detach() { render->setBackend(nullptr); }
    } detach{render};
    render->setScreenSize(window->drawableSize());

    if (!session.loadFirstScene(error)) return fail(error, 1);

    // The settings ask for fullscreen and a window size; the window says whether it has the focus.
    WindowState* windowState = WindowState::of(world);
    // Tells the game that a real window now stands behind this state.
    if (windowState) windowState->drivenByWindow = true;
    const auto syncWindow = [&window, windowState] {
        if (!windowState) return;
        // Requests are carried out before the state is read back, so the fields below show what
        // the window really did, not what was asked for.
        if (windowState->requestedFullscreen) window->setFullscreen(*windowState->requestedFullscreen);
        if (windowState->requestedSize) window->setSize(*windowState->requestedSize);
        windowState->requestedFullscreen.reset();
        windowState->requestedSize.reset();
        windowState->fullscreen = window->fullscreen();
        // Skipped in fullscreen, so the size to return to isn't replaced by the screen's.
        if (!window->fullscreen()) windowState->size = window->size();
        windowState->focused = window->focused();
        windowState->minimised = window->minimised();
    };

    ScriptPlayer player(script);
    ScriptedInput scripted;
    // The pump holds references to these locals, so they must outlive every runFrame call.
    world.setInputPump(scriptedInput(world, player, scripted, [&window](Input& input) { window->pumpEvents(input); }));

    // A scripted or counted run steps fixed frame times, so it repeats exactly.
    const int limit = options.frames > 0 ? options.frames : script.totalFrames();
    const bool fixedStep = !options.scriptFile.empty() || options.frames > 0;
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    // A limit of 0 means no limit; with 3, the frames counted 0, 1 and 2 are played.
    while (!window->closeRequested() && !world.quitRequested() && (limit == 0 || frames < limit)) {
        syncWindow();
        render->setScreenSize(window->drawableSize());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // The fixed step ignores the measured time, so a slow machine plays the same frames, only
        // later.
        world.runFrame(fixedStep ? options.dt : measured);
        ++frames;
        // The click happened inside runFrame, so this is the first point where the loop can notice
        // it.
        if (!scripted.missingButton.empty()) return fail(scripted.error(), 2);
        // Compares after the increment, so a count of 60 captures the 60th frame. It must precede
        // present, since SDL doesn't promise the back buffer's contents afterwards.
        if (frames == options.frames && !options.screenshotFile.empty()) {
            if (!saveRendererPng(window->renderer(), options.screenshotFile, error)) return fail(error, 1);
        }
        window->present();
    }

    int code = 0;
    if (!options.scriptFile.empty()) {
        // The dump reads live objects, so it has to be made before shutdown.
        const std::string text = dumpState(world, frames, session.capture()).dump(2) + "\n";
        if (!writeDump(text, options.dumpStateFile)) code = fail("cannot write the state dump to " + options.dumpStateFile, 1);
    }
    world.shutdown();
    return code;
}

}  // namespace fg::app
