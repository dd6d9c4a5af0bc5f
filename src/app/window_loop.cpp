/*
 * Runs the game in an SDL window in three stages: start builds the parts and loads the first
 * scene, step plays one frame, and finish writes the dump, shuts down and saves. The caller
 * repeats step until it returns false, then takes the exit code from finish. An error in step is
 * kept in code_, which blocks further steps and becomes finish's result. The render system and the
 * input pump point into the loop's members, so the loop must outlive their use.
 */
#include "app/window_loop.h"

#include "app/preference_system.h"
#include "app/state_dump.h"
#include "engine/render/render_system.h"
#include "engine/sdl/font_locator.h"
#include "engine/sdl/sdl_draw_backend.h"
#include "engine/sdl/sdl_window.h"
#include "platform/window.h"
#include "platform/world.h"

#include <SDL.h>

namespace fg::app {

WindowLoop::WindowLoop(const Options& options) : options_(options) {}

std::unique_ptr<WindowLoop> WindowLoop::start(const Options& options, int& code) {
    // Uses new because the constructor is private and out of make_unique's reach. Each early
    // return below destroys the partly built loop.
    std::unique_ptr<WindowLoop> loop(new WindowLoop(options));
    if (!options.scriptFile.empty()) {
        try {
            // Read before any window opens. A script that fails to load ends with code 2, the
            // other failures here with 1.
            loop->script_ = loadInputScript(options.scriptFile);
        } catch (const std::exception& e) {
            code = fail(e.what(), 2);
            return nullptr;
        }
    }
    std::string error;
    const std::optional<std::filesystem::path> font = findUiFont(options.fontFile, error);
    if (!font) {
        code = fail(error, 1);
        return nullptr;
    }

    loop->session_.emplace(loop->options_, RunMode::Window);
    World& world = loop->session_->world();
    loop->render_ = world.system<RenderSystem>();
    if (!loop->render_) {
        code = fail("the engine has no render system", 1);
        return nullptr;
    }
    loop->window_ = SdlWindow::open("Fish Galley", {1280, 720}, error);
    if (!loop->window_) {
        code = fail(error, 1);
        return nullptr;
    }
    loop->backend_ = std::make_unique<SdlDrawBackend>(loop->window_->renderer(), *font, world.log());
    if (!loop->backend_->ready(error)) {
        code = fail(error, 1);
        return nullptr;
    }
    if (std::optional<FontFace> bold = findBoldUiFont(options.fontFile)) loop->backend_->setBoldFont(std::move(*bold));
    // The render system gets a plain pointer; backend_ keeps ownership, and the destructor takes
    // the pointer back.
    loop->render_->setBackend(loop->backend_.get());
    loop->render_->setScreenSize(loop->window_->drawableSize());

    if (!loop->session_->loadFirstScene(error)) {
        code = fail(error, 1);
        return nullptr;
    }

    loop->windowState_ = WindowState::of(world);
    if (loop->windowState_) {
        loop->windowState_->drivenByWindow = true;
        loop->windowState_->usableArea = loop->window_->usableArea();
    }

    loop->player_.emplace(loop->script_);
    SdlWindow* window = loop->window_.get();
    world.setInputPump(scriptedInput(world, *loop->player_, loop->scripted_,
                                     [window](Input& input) { window->pumpEvents(input); }));
    // --frames wins over the script's length: 60 frames with a 300-frame script stops after 60. A
    // limit of 0 means no limit.
    loop->limit_ = options.frames > 0 ? options.frames : loop->script_.totalFrames();
    loop->fixedStep_ = !options.scriptFile.empty() || options.frames > 0;
    // Taken last, so the time spent loading does not count in the first measured frame.
    loop->last_ = SDL_GetPerformanceCounter();
    return loop;
}

// backend_ is declared after session_ and so is destroyed first; clearing the pointer keeps the
// render system from holding a dead backend while the session is torn down. render_ is null when
// start failed early.
WindowLoop::~WindowLoop() {
    if (render_) render_->setBackend(nullptr);
}

bool WindowLoop::step() {
    World& world = session_->world();
    // Checked before the frame, so the frame in which the game asks to quit is still presented and
    // the next call ends the run.
    if (code_ || window_->closeRequested() || world.quitRequested() || (limit_ > 0 && frames_ >= limit_)) return false;
    syncWindowState();
    render_->setScreenSize(window_->drawableSize());
    const Uint64 now = SDL_GetPerformanceCounter();
    // Counter ticks over ticks per second: 160000 ticks at 10000000 per second is 0.016 s.
    const double measured = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    world.runFrame(fixedStep_ ? options_.dt : measured);
    ++frames_;
    if (!scripted_.missingButton.empty()) {
        code_ = fail(scripted_.error(), 2);
        return false;
    }
    // Must come before present, since SDL does not promise the back buffer's contents afterwards.
    // It compares with --frames, so a script's own length does not trigger a screenshot.
    if (frames_ == options_.frames && !options_.screenshotFile.empty()) {
        std::string error;
        if (!saveRendererPng(window_->renderer(), options_.screenshotFile, error)) {
            code_ = fail(error, 1);
            return false;
        }
    }
    window_->present();
    return true;
}

void WindowLoop::syncWindowState() {
    if (!windowState_) return;
    // Requests are carried out and cleared first, then the real state is read back, so the game
    // sees what the window did and not what was asked.
    if (windowState_->requestedFullscreen) window_->setFullscreen(*windowState_->requestedFullscreen);
    if (windowState_->requestedSize) window_->setSize(*windowState_->requestedSize);
    windowState_->requestedFullscreen.reset();
    windowState_->requestedSize.reset();
    windowState_->fullscreen = window_->fullscreen();
    // Skipped in fullscreen, so the windowed size is not replaced by the screen's.
    if (!window_->fullscreen()) windowState_->size = window_->size();
    windowState_->usableArea = window_->usableArea();
    windowState_->focused = window_->focused();
    windowState_->minimised = window_->minimised();
}

int WindowLoop::finish() {
    // A run stopped by an error returns here, before the dump, the shutdown and the commit; a run
    // failure in the world does the same.
    if (code_) return *code_;
    World& world = session_->world();
    if (!world.runFailure().empty()) return fail(world.runFailure(), 1);
    int code = 0;
    if (!options_.scriptFile.empty()) {
        // A name that is not UTF-8 (from a hand-edited save) shows as U+FFFD instead of ending the run.
        const std::string text =
            dumpState(world, frames_, session_->capture()).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
        if (!writeDump(text, options_.dumpStateFile)) code = fail("cannot write the state dump to " + options_.dumpStateFile, 1);
    }
    // Comes after the dump, which needs the live world, and before the commit, so preference
    // changes made during shutdown are still included.
    world.shutdown();
    std::string problem;
    if (!commitPreferences(world, problem)) code = fail("progress could not be saved: " + problem, 1);
    return code;
}

}  // namespace fg::app
