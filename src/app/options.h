#pragma once
// The command line of the fishgalley executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fg::app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scriptFile;
    std::string dumpStateFile;  // empty: print the dump to standard output
    std::string saveDir;
    std::string assetDir;       // empty: the assets folder the build knows
    std::string scene;          // empty: build index 0
    std::string language;       // --lang CN|EN: the language selectors carry; empty: the scenes' own (CN)
    bool adsEnabled = true;     // --ads off: placements ignored, rewarded videos never completed
    double videoCapSeconds = 180.0;  // --video-cap: after a watched video, none for this long
    std::string screenshotFile; // write a PNG of frame `frames`, then exit
    int frames = 0;             // 0: no frame limit (a script's length when headless)
    std::string fontFile;       // empty: FG_FONT, then fontconfig
    std::string audioOutFile;   // windowed runs: write the sound mix to this WAV file
    double dt = 1.0 / 60.0;
    std::uint32_t seed = 1;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace fg::app
