#include "engine/sqlite/wal_checkpointer.h"

#include <sqlite3.h>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <system_error>

namespace fg {

void WalCheckpointer::DatabaseCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

WalCheckpointer::WalCheckpointer(sqlite3* db, const std::filesystem::path& file) : db_(db)
{
    if (sqlite3_threadsafe() == 0) return;
    sqlite3* own = nullptr;
    // Each connection is used by one thread only, so neither needs SQLite's own mutex.
    const int rc = sqlite3_open_v2(file.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    own_.reset(own);
    // A connection knows the file is in WAL mode, and so checkpoints it, only once it has
    // read it.
    if (rc != SQLITE_OK || sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        own_.reset();
        return;
    }
    // The store's connection folds the log in when it closes, after this one.
    sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        thread_ = std::thread(&WalCheckpointer::run, this);
    } catch (const std::system_error&) {
        own_.reset();
        return;
    }
    // Replaces SQLite's automatic checkpoint, which is a hook of the same kind.
    sqlite3_wal_hook(db_, &WalCheckpointer::afterCommit, this);
}

WalCheckpointer::~WalCheckpointer()
{
    if (!inBackground()) return;
    sqlite3_wal_autocheckpoint(db_, kWakeFrames);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

int WalCheckpointer::afterCommit(void* self, sqlite3* db, const char* schema, int frames)
{
    // A passive checkpoint never waits: while the thread is in one, this one gives up at once.
    if (frames >= kCommitCheckpointFrames)
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    else if (frames >= kWakeFrames)
        static_cast<WalCheckpointer*>(self)->wake();
    // An error returned here would make the commit, which stands, report a failure.
    return SQLITE_OK;
}

void WalCheckpointer::wake()
{
    {
        const std::lock_guard lock(mutex_);
        if (wanted_) return;
        wanted_ = true;
    }
    woken_.notify_one();
}

void WalCheckpointer::run()
{
#ifdef __linux__
    // A small share of a core the game keeps busy (a tenth): checkpoints can wait, frames
    // cannot. Any lower and they wait so long that the commits must checkpoint themselves.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNice);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        woken_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        // A checkpoint that stops short (commits came in meanwhile) or fails (a full disk)
        // loses nothing: the log still holds every commit, and the next commit past the mark
        // wakes the thread again.
        sqlite3_wal_checkpoint_v2(own_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        // Commits that follow each other without a pause keep the log from starting over:
        // chase them at a measured pace rather than syncing the disk without end.
        woken_.wait_for(lock, kPause, [this] { return stopping_; });
    }
}

}  // namespace fg
