#include "app/window_runner.h"

#include "app/window_loop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#endif

namespace fg::app {

#ifdef __EMSCRIPTEN__
namespace {

// The browser owns the frame loop: it calls this once per displayed frame (or as fast as
// it can for fixed-step runs). When the run is over the page hears the exit code.
void stepInBrowser(void* arg) {
    auto* loop = static_cast<WindowLoop*>(arg);
    if (loop->step()) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    std::cout.flush();  // the runtime stays up, so nothing else flushes the dump
    std::fflush(stdout);
    EM_ASM({ if (Module["onGameEnded"]) Module["onGameEnded"]($0); }, code);
}

}  // namespace
#endif

int runWindow(const Options& options) {
    int code = 0;
    std::unique_ptr<WindowLoop> loop = WindowLoop::start(options, code);
    if (!loop) return code;
#ifdef __EMSCRIPTEN__
    // main() returns at once; the runtime stays up and the browser steps the loop.
    const bool fixedStep = loop->fixedStep();
    emscripten_set_main_loop_arg(stepInBrowser, loop.release(), 0, false);
    if (fixedStep) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return 0;
#else
    while (loop->step()) {
    }
    return loop->finish();
#endif
}

}  // namespace fg::app
