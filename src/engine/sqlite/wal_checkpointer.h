#pragma once
// Folds the preference store's write-ahead log back into its file on a thread of its own.
//
// A checkpoint syncs the log to the disk, copies its pages into the file and syncs the file:
// milliseconds, tens of them on a busy disk, where a commit takes microseconds. SQLite runs it
// inside the commit that fills the log to 1,000 pages; here that commit only wakes this
// thread, which checkpoints through a connection of its own while the game goes on. The log
// starts over at the first commit after a checkpoint that caught up with it. Should commits
// come so fast that the thread never catches up, the commits that find the log four times as
// long checkpoint it themselves, as SQLite would (the first one after the thread's checkpoint
// under way, if any), so the log stays bounded.
//
// Where SQLite is built without threads (the browser) the store keeps SQLite's own automatic
// checkpoints.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace fg {

class WalCheckpointer {
public:
    // Log length that wakes the thread, in pages: SQLite's own automatic checkpoint length.
    static constexpr int kWakeFrames = 1000;
    // Log length at which the commit checkpoints itself.
    static constexpr int kCommitCheckpointFrames = 4 * kWakeFrames;
    // The thread's rest after each checkpoint.
    static constexpr std::chrono::milliseconds kPause{10};
    // The thread's priority (Linux nice value).
    static constexpr int kNice = 10;

    // Watches the commits of `db`, the store's connection to `file`, which must outlive this.
    WalCheckpointer(sqlite3* db, const std::filesystem::path& file);
    // Waits for a checkpoint under way and stops the thread; `db` gets SQLite's automatic
    // checkpoints back.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Whether checkpoints run on the thread (false where SQLite has no threads or the second
    // connection could not be opened: SQLite then checkpoints in the commit, as before).
    [[nodiscard]] bool inBackground() const { return thread_.joinable(); }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };

    static int afterCommit(void* self, sqlite3* db, const char* schema, int frames);
    void wake();
    void run();

    sqlite3* db_;
    std::unique_ptr<sqlite3, DatabaseCloser> own_;  // used on the thread only
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fg
