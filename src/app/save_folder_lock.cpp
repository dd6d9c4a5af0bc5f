#include "app/save_folder_lock.h"

#include "platform/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace fg::app {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& folder, const std::string& why) {
    throw PreferenceStoreError("save folder '" + folder.string() + "': " + why);
}

std::string errnoText() { return std::generic_category().message(errno); }

}  // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::take(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) refuse(folder, "cannot be created (" + error.message() + ")");
    const std::filesystem::path file = folder / kFileName;
    // A holder that ends removes the file after others may have opened it: whoever then gets
    // the lock on the removed file tries again on a new one.
    for (;;) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) refuse(folder, "cannot make its lock file " + file.filename().string() + " (" + errnoText() + ")");
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            const std::string reason = errnoText();
            ::close(fd);
            if (held)
                refuse(folder, "is in use by another Fish Galley (a running game or save command); "
                               "close it first, or use another --save-dir");
            refuse(folder, "cannot be locked (" + reason + ")");
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino)
            return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(file, fd));
        ::close(fd);
    }
}

SaveFolderLock::~SaveFolderLock() {
    // Removed while still held, so nobody can take a lock on a file that is about to go.
    ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace fg::app
