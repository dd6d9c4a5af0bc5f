#include "app/options.h"

#include <charconv>
#include <cmath>

namespace fg::app {

std::string usage() {
    return "usage: fishgalley [options]\n"
           "\n"
           "  --headless           run without a window (needs --script)\n"
           "  --script FILE        JSON input script to replay (see README, \"Input scripts\")\n"
           "  --dt SECONDS         fixed frame time of a headless run (default 1/60)\n"
           "  --seed N             seed of the random generator (default 1)\n"
           "  --dump-state FILE    write the final state dump to FILE instead of standard output\n"
           "  --save-dir DIR       folder of the save (default: the per-user data folder)\n"
           "  --scene NAME         start in the named scene instead of build index 0\n"
           "  --assets DIR         content folder (default: the source tree's assets/)\n"
           "  --help               show this text\n";
}

namespace {

bool parseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool parseUint(const std::string& text, std::uint32_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!value(o.scriptFile)) return fail("--script needs a file"); }
        else if (a == "--dump-state") { if (!value(o.dumpStateFile)) return fail("--dump-state needs a file"); }
        else if (a == "--save-dir") { if (!value(o.saveDir)) return fail("--save-dir needs a folder"); }
        else if (a == "--assets") { if (!value(o.assetDir)) return fail("--assets needs a folder"); }
        else if (a == "--scene") { if (!value(o.scene)) return fail("--scene needs a scene name"); }
        else if (a == "--dt") {
            if (!value(v) || !parseDouble(v, o.dt) || o.dt <= 0.0 || o.dt > 1.0)
                return fail("--dt needs a frame time in seconds, above 0 and at most 1");
        } else if (a == "--seed") {
            if (!value(v) || !parseUint(v, o.seed)) return fail("--seed needs a whole number from 0 to 4294967295");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    if (o.headless && o.scriptFile.empty() && !o.help) return fail("--headless needs --script FILE");
    return ParseResult{o, {}};
}

}  // namespace fg::app
