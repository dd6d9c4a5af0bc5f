#pragma once
// The fixture of tests that run the real game in a window on an X server of their own
// (skipped where Xvfb is not installed), with a scratch folder for saves and screenshots.
#include "support/private_display.h"
#include "support/run_process.h"
#include "support/screenshot.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fg::test {

class WindowTest : public ::testing::Test {
protected:
    // Starts the X server; a derived SetUp calls this first and returns when
    // windowReady() is false.
    void SetUp() override;
    bool windowReady() const { return !IsSkipped() && !HasFatalFailure(); }

    // The game run in a window with `args`; expects exit 0.
    ProcessResult runInWindow(const std::vector<std::string>& args);
    // The same with `--screenshot NAME.png` added: the picture of the frame --frames
    // names, also copied into $FG_KEEP_SHOTS when that is set.
    Picture windowShot(const std::string& name, std::vector<std::string> args, ProcessResult* run = nullptr);

    TempDir dir;
    std::unique_ptr<PrivateDisplay> display;
};

}  // namespace fg::test
