/*
 * Picks one of three runs from the command line: the save tool when the first argument is `save`,
 * otherwise a headless or a windowed game, and hands that run's result back as the exit code.
 */
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/window_runner.h"
#include "app/save_command.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first position counts: in `--headless save` the word reaches parseOptions, which
    // refuses it as an unknown option.
    if (!args.empty() && args[0] == "save")
        return fg::app::runSaveCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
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
    return fg::app::runWindow(options);
}
