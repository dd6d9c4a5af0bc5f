// One game per save folder, and a save that fails is never reported as a success: the
// folder lock, a refused second game and save command, a crashed holder, and a run whose
// commits fail (a file size limit fails writes as a full disk does).
#include "app/preference_system.h"
#include "app/save_command.h"
#include "app/save_folder_lock.h"
#include "engine/sqlite/sqlite_preference_store.h"
#include "support/file_size_limit.h"
#include "support/run_process.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include "test_paths.h"

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// Checks that a save folder has one writer at a time and that a failed save shows in the exit
// code, the error text and the dump. The helper tries to take the lock and returns the refusal's
// text, or an empty string if the lock was free. A lock lasts as long as its object, so the tests
// use scopes to decide when it is released. The same rule is tried with objects in one process, a
// killed child, a full game run and the save command.
std::string refusal(const std::filesystem::path& folder) {
    try {
        // On success the lock is dropped again on leaving the try block, so asking does not keep
        // the folder taken.
        auto lock = app::SaveFolderLock::take(folder);
    } catch (const PreferenceStoreError& e) {
        return e.what();
    }
    return "";
}

TEST(SaveFolderTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    const auto folder = dir.path() / "save";
    {
        auto first = app::SaveFolderLock::take(folder);
        // Asked while the first lock is alive in the same process, so a second attempt has to be
        // refused there too, not just across processes.
        const std::string second = refusal(folder);
        EXPECT_THAT(second, HasSubstr(folder.string()));
        EXPECT_THAT(second, HasSubstr("in use by another Fish Galley"));
    }
    EXPECT_EQ(refusal(folder), "") << "free again once the holder is gone";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the lock file goes with its holder";
}

TEST(SaveFolderTest, AKilledHolderDoesNotBlockTheNextStart) {
    TempDir dir;
    // The child uses this pipe to tell the parent that it holds the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taken after the fork, so that the child is the holder and killing it is what frees the
        // folder.
        auto lock = app::SaveFolderLock::take(dir.path());
        (void)!::write(ready[1], "x", 1);
        ::pause();  // killed here, holding the lock
        // Should pause ever return, this leaves without running destructors; otherwise the child's
        // copy of the temporary folder object would delete the folder under the parent.
        std::_Exit(0);
    }
    char c;
    // Blocks until the child's byte arrives, which is sent after the lock is taken. Without the
    // wait, the check below could run too early and find the folder free.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_THAT(refusal(dir.path()), HasSubstr("in use")) << "held while the child runs";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The file alone must not count as a lock: it is still there, yet the next attempt succeeds.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / app::SaveFolderLock::kFileName)) << "a killed holder leaves its file";
    EXPECT_EQ(refusal(dir.path()), "");
}

TEST(SaveFolderTest, AGameOrAWritingSaveCommandOnAFolderInUseIsRefusedAndChangesNothing) {
    TempDir dir;
    {
        SqlitePreferenceStore store(dir.path() / "prefs.sqlite3");
        store.setFloat("Money", 42.0f);
        // Committed and closed before the lock is taken, so there is a known value to compare with
        // later.
        store.commitPending();
    }
    dir.write("s.json", R"([{"frames": 2}])");
    auto held = app::SaveFolderLock::take(dir.path());

    const ProcessResult game = runProcess(
        FG_GAME_EXE, {"--headless", "--script", (dir.path() / "s.json").string(), "--save-dir", dir.path().string()});
    EXPECT_NE(game.exitCode, 0);
    EXPECT_THAT(game.err, HasSubstr("save folder '" + dir.path().string() + "'"));
    EXPECT_THAT(game.err, HasSubstr("in use by another Fish Galley"));
    EXPECT_TRUE(game.out.empty()) << "no run, no dump";

    for (std::vector<std::string> args : {std::vector<std::string>{"set", "Money", "--float", "1"},
                                          std::vector<std::string>{"delete", "Money"},
                                          std::vector<std::string>{"set-list", "P.unscaledFish", "Sardine"}}) {
        // Two arguments go in front, which puts the command word at index 2 for the failure
        // messages.
        args.insert(args.begin(), {"--save-dir", dir.path().string()});
        std::ostringstream out, err;
        EXPECT_EQ(app::runSaveCommand(args, out, err), 1) << args[2];
        EXPECT_THAT(err.str(), HasSubstr("in use by another Fish Galley")) << args[2];
    }
    std::ostringstream out, err;
    // Run while the lock is still held. The 42 shows both that reading works and that neither set
    // nor delete took effect.
    EXPECT_EQ(app::runSaveCommand({"--save-dir", dir.path().string(), "get", "Money"}, out, err), 0)
        << "reading needs no lock: " << err.str();
    EXPECT_THAT(out.str(), HasSubstr("42"));
}


TEST(SaveFolderTest, AHeadlessRunWhoseSaveFailsSaysWhyTellsThePlayerAndExitsNonZero) {
    TempDir dir;
    {
        // Money stored as a long text: the game keeps it aside at start, a write of about
        // 100 kB that the limit below refuses.
        SqlitePreferenceStore store(dir.path() / "prefs.sqlite3");
        // 100000 characters are well above the limit of 40000 bytes, so copying the text to
        // another key cannot fit.
        store.setString("Money", std::string(100000, '7'));
        store.commitPending();
    }
    dir.write("s.json", R"([{"frames": 3}])");
    ProcessResult r;
    {
        // Set after the seeding, which has to write more than the limit allows, and lifted before
        // the results are checked.
        FileSizeLimit limit(40000);
        r = runProcess(FG_GAME_EXE, {"--headless", "--script", (dir.path() / "s.json").string(), "--save-dir",
                                     dir.path().string(), "--lang", "EN"});
    }
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr("progress could not be saved: preference store '" +
                                 (dir.path() / "prefs.sqlite3").string() + "': cannot commit"));
    // The first and the last match are at the same position, so the message occurs exactly once.
    EXPECT_EQ(r.err.find("progress could not be saved"), r.err.rfind("progress could not be saved")) << "said once";
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["frames"], 3) << "the dump is still written";
    EXPECT_THAT(dump["tips"].dump(), HasSubstr("Progress not saved")) << "in the run's language";
}

}  // namespace
