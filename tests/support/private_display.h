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

// Points $DISPLAY at `name` for its lifetime and puts back what was there (or nothing),
// also when a failed assertion leaves the test early.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& name);
    ~DisplayVariable();
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace fg::test
