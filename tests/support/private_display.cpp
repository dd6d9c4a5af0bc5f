/*
 * Gives a test its own X server and points the DISPLAY variable at it, undoing both when the
 * objects go out of scope. A test finds the server program with findOnPath, starts it through
 * PrivateDisplay, then passes the resulting name to DisplayVariable. The name stays empty if no
 * server came up, so it has to be checked before use.
 */
#include "support/private_display.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fg::test {

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    // The end is capped at the string's length so that the last entry, which has no colon after
    // it, is searched too.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

PrivateDisplay::PrivateDisplay(const std::string& xvfb) {
    // Tests run in parallel: each process starts looking at a number of its own.
    for (int n = 150 + static_cast<int>(getpid() % 100); n < 500 && pid_ <= 0; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        const std::string name = ":" + std::to_string(n);
        const char* argv[] = {xvfb.c_str(), name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
        // Ready once its socket exists; gone early when another server took the number.
        for (int i = 0; i < 100 && pid_ <= 0; ++i) {
            if (std::filesystem::exists(socket)) {
                pid_ = pid;
                name_ = name;
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A result of 0 means the child is still running without a socket, so it is stopped and
        // reaped before the next number. A child already reaped above gives -1 and is not
        // signalled.
        if (pid_ <= 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
}

PrivateDisplay::~PrivateDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

DisplayVariable::DisplayVariable(const std::string& name) {
    if (const char* before = std::getenv("DISPLAY")) {
        had_ = true;
        // The text is copied because setenv may invalidate the pointer from getenv.
        old_ = before;
    }
    setenv("DISPLAY", name.c_str(), 1);
}

DisplayVariable::~DisplayVariable() {
    if (had_) setenv("DISPLAY", old_.c_str(), 1);
    else unsetenv("DISPLAY");
}

}  // namespace fg::test
