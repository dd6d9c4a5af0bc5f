#pragma once
// One game, or one writing save command, per save folder at a time. Two games on one save
// would each write their own progress over the other's. The lock is an flock on a file in
// the folder: the system drops it when its holder ends, even killed, so a crashed run never
// blocks the next one.
#include <filesystem>
#include <memory>

namespace fg::app {

class SaveFolderLock {
public:
    // The lock file inside a save folder.
    static constexpr const char* kFileName = "prefs.sqlite3.lock";

    // Takes the lock of `folder`, creating the folder when missing. Throws
    // PreferenceStoreError naming the folder when another process holds it or the lock file
    // cannot be made.
    [[nodiscard]] static std::unique_ptr<SaveFolderLock> take(const std::filesystem::path& folder);
    // Removes the lock file and releases the lock.
    ~SaveFolderLock();

    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    SaveFolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    std::filesystem::path file_;
    int fd_;
};

}  // namespace fg::app
