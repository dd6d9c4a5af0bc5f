// What both runners share: the session's log capture, bounded in a window.
#include "app/game_session.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Writes three times the window's line limit to a session in each run mode and checks that the
// window drops old lines while a headless run keeps them all.
TEST(GameSessionTest, AWindowedSessionKeepsOnlyTheLatestLogLines) {
    TempDir dir;
    app::Options options;
    options.saveDir = dir.path().string();
    for (app::RunMode mode : {app::RunMode::Window, app::RunMode::Headless}) {
        app::GameSession session(options, mode);
        session.detachConsole();
        // Starting a session may log lines of its own, so the headless count is measured from
        // here.
        const std::size_t before = session.capture().lines.size();
        const std::size_t written = 3 * app::GameSession::kWindowLogLines;
        for (std::size_t i = 0; i < written; ++i) session.world().log().message("line " + std::to_string(i));
        const auto& lines = session.capture().lines;
        if (mode == app::RunMode::Window) {
            EXPECT_LE(lines.size(), app::GameSession::kWindowLogLines);
            // The lower bound allows old lines to be dropped in blocks, but not the whole log at
            // once.
            EXPECT_GE(lines.size(), app::GameSession::kWindowLogLines / 2);
        } else {
            EXPECT_EQ(lines.size(), before + written) << "a headless dump keeps every line";
        }
        EXPECT_EQ(lines.back().text, "line " + std::to_string(written - 1));
    }
}

}  // namespace
