#pragma once
// An X server (Xvfb) of the test's own, on the first display number nobody holds, for
// tests that open the game's real window.
#include <string>
#include <sys/types.h>

namespace fg::test {

// The full path of `program` on $PATH, or empty.
std::string findOnPath(const std::string& program);

class PrivateDisplay {
public:
    explicit PrivateDisplay(const std::string& xvfb);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    // ":N", or empty when no server could be started.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace fg::test
