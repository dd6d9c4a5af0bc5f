// The boat as the player meets it, measured on the real executable run as a child
// process: start-up to the first drawn frame of the main menu, and the peak memory (and
// run time) of a one-minute scripted session (boat_one_minute_session.json: the menu, a
// dive, the shop with a rewarded video and a purchase, back to the menu, a second dive).
//
// Headless runs draw off-screen; the window variants run when DISPLAY is set (e.g. under
// Xvfb). The game is build/fishgalley next to this program's folder, or $FG_GAME.
//
//   build/bench/boat_session_bench                  (goals: under 0.5 s, under 55 MB)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path game() {
    if (const char* g = std::getenv("FG_GAME")) return g;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "fishgalley";
}

const fs::path kSession = fs::path(__FILE__).parent_path() / "boat_one_minute_session.json";

struct Run {
    pid_t pid = -1;
    Clock::time_point started;
};

// Starts the game with `args`, its output thrown away, with a fresh save folder.
Run start(std::vector<std::string> args, const fs::path& save) {
    fs::remove_all(save);
    args.insert(args.end(), {"--save-dir", save.string()});
    const std::string program = game().string();
    Run run;
    run.started = Clock::now();
    run.pid = fork();
    if (run.pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return run;
}

// Waits for the run's end; false when it failed. Peak resident memory in kilobytes.
bool finish(const Run& run, long& peakKb) {
    int status = 0;
    rusage usage{};
    if (wait4(run.pid, &status, 0, &usage) != run.pid) return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

fs::path scratch(const std::string& name) { return fs::temp_directory_path() / ("fg-boat-bench-" + name); }

// Seconds from the process start until the screenshot of its first frame exists: the
// menu drawn once (plus the picture's encoding).
void StartupToFirstMenuFrame(benchmark::State& state, bool window) {
    const fs::path shot = scratch("first-frame.png");
    for (auto _ : state) {
        fs::remove(shot);
        std::vector<std::string> args{"--frames", "1", "--screenshot", shot.string()};
        if (!window) args.insert(args.begin(), "--headless");
        const Run run = start(args, scratch("startup-save"));
        struct stat info{};
        while (stat(shot.c_str(), &info) != 0) {
            int status = 0;
            if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
                state.SkipWithError("the game ended without drawing its first frame");
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - run.started).count());
        long peakKb = 0;
        if (!finish(run, peakKb)) {
            state.SkipWithError("the game failed");
            return;
        }
    }
}

// The one-minute session; the iteration time is its whole run, `peak_MB` its peak memory.
void OneMinuteSession(benchmark::State& state, bool window) {
    long peakKb = 0;
    for (auto _ : state) {
        std::vector<std::string> args{"--script", kSession.string(), "--dump-state", scratch("dump.json").string()};
        if (!window) args.insert(args.begin(), "--headless");
        const Run run = start(args, scratch("session-save"));
        if (!finish(run, peakKb)) {
            state.SkipWithError("the session failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - run.started).count());
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void registerAll() {
    const bool display = std::getenv("DISPLAY") != nullptr;
    benchmark::RegisterBenchmark("StartupToFirstMenuFrame/headless", StartupToFirstMenuFrame, false)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("OneMinuteSession/headless", OneMinuteSession, false)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    if (!display) return;
    benchmark::RegisterBenchmark("StartupToFirstMenuFrame/window", StartupToFirstMenuFrame, true)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("OneMinuteSession/window", OneMinuteSession, true)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

const bool registered = (registerAll(), true);

}  // namespace
