/*
 * Gives each test its own X server: SetUp starts it, runInWindow points the game at it through
 * DISPLAY, and windowShot builds on that run to load a screenshot.
 */
#include "support/window_test.h"

#include <cstdlib>
#include <filesystem>
#include "test_paths.h"

namespace fg::test {

void WindowTest::SetUp() {
    const std::string xvfb = findOnPath("Xvfb");
    // The skip returns at once and leaves display null, which runInWindow would dereference.
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    display = std::make_unique<PrivateDisplay>(xvfb);
    ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
}

ProcessResult WindowTest::runInWindow(const std::vector<std::string>& args) {
    ProcessResult r = runProcess(FG_GAME_EXE, args, {"DISPLAY=" + display->name()});
    // A non-fatal check, so the caller still gets the output of a failed run.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

Picture WindowTest::windowShot(const std::string& name, std::vector<std::string> args, ProcessResult* run) {
    const std::filesystem::path file = dir.path() / (name + ".png");
    args.insert(args.end(), {"--screenshot", file.string()});
    ProcessResult r = runInWindow(args);
    if (run) *run = std::move(r);
    // copy_file throws on a missing source and creates no folders, so the FG_KEEP_SHOTS folder
    // must already exist.
    if (const char* keep = std::getenv("FG_KEEP_SHOTS"); keep && std::filesystem::exists(file))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return Picture(file);
}

}  // namespace fg::test
