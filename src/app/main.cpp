#include "app/headless_runner.h"
#include "app/options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const fg::app::ParseResult parsed = fg::app::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "fishgalley: %s\n", parsed.error.c_str());
        return 2;
    }
    const fg::app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(fg::app::usage().c_str(), stdout);
        return 0;
    }
    if (options.headless) return fg::app::runHeadless(options);
    std::fprintf(stderr, "fishgalley: the windowed game is not available in this build; use --headless --script FILE\n");
    return 1;
}
