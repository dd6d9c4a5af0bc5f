#pragma once
// Runs a program with arguments (no shell) and collects its exit code and output.
#include <string>
#include <vector>

namespace fg::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

}  // namespace fg::test
