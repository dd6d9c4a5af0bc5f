/*
 * Turns the command line into an Options value or a single error message. The arguments are read
 * from left to right, each option that needs a value consuming the argument after it, and parsing
 * stops at the first mistake. Numbers go through two strict helpers that accept a text only when
 * all of it was used. Rules that involve several options are checked after the loop, so the order
 * of the options does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace fg::app {

// The defaults named here are written out by hand and repeat the initial values in Options, such
// as 1/60, seed 1 and 180 seconds; change both together.
std::string usage() {
    return "usage: fishgalley [options]\n"
           "\n"
           "  --headless           run without a window (needs --script or --screenshot)\n"
           "  --script FILE        JSON input script to replay (see README, \"Input scripts\")\n"
           "  --dt SECONDS         fixed frame time of a headless run (default 1/60)\n"
           "  --seed N             seed of the random generator (default 1)\n"
           "  --dump-state FILE    write the final state dump to FILE instead of standard output\n"
           "  --save-dir DIR       folder of the save (default: the per-user data folder)\n"
           "  --scene NAME         start in the named scene instead of build index 0\n"
           "  --lang CN|EN         language of the game's texts (default CN, as the scenes place it)\n"
           "  --ads on|off         off: ignore ad placements; rewarded videos report not watched\n"
           "  --video-cap SECONDS  after a watched rewarded video, none for this long (default 180)\n"
           "  --frames N           run N frames, then exit (instead of a script's length)\n"
           "  --screenshot FILE    write a PNG of frame N (needs --frames N), then exit;\n"
           "                       headless runs draw it off-screen\n"
           "  --font FILE          the label font (default: $FG_FONT, else WenQuanYi Micro Hei\n"
           "                       through fontconfig, package fonts-wqy-microhei)\n"
           "  --assets DIR         content folder (default: the source tree's assets/)\n"
           "  --audio-out FILE     windowed runs: also write the sound mix to FILE (WAV, real time)\n"
           "  --help               show this text\n";
}

namespace {

// std::stod throws when there is no number or it is out of range, which the catch turns into
// false. It also stops quietly at the first character it cannot use, so "1.5x" is caught by
// comparing the used length, 3, with the size, 4. It reads "inf" and "nan" as numbers too, hence
// the test for a finite value.
bool parseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// std::from_chars takes no leading spaces and no sign for an unsigned type, so " 5", "+5" and "-5"
// fail, as do an empty text and a value above 4294967295. For "12x" it stops at the x, and the end
// test refuses it.
bool parseUint(const std::string& text, std::uint32_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    // An error result carries no options, so values stored before the mistake are dropped with it.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's own index forward, so the value is not read again as an option. It
        // takes the next argument whatever it looks like: "--script --headless" names a file
        // called "--headless". An option given twice keeps its last value.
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
        else if (a == "--lang") {
            if (!value(o.language) || (o.language != "CN" && o.language != "EN")) return fail("--lang needs CN or EN");
        }
        else if (a == "--ads") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--ads needs on or off");
            o.adsEnabled = v == "on";
        }
        else if (a == "--video-cap") {
            // The tests run from left to right, so the range is looked at only after the text has
            // parsed. A cap of 0 is allowed.
            if (!value(v) || !parseDouble(v, o.videoCapSeconds) || o.videoCapSeconds < 0.0 || o.videoCapSeconds > 86400.0)
                return fail("--video-cap needs seconds from 0 to 86400");
        }
        else if (a == "--screenshot") { if (!value(o.screenshotFile)) return fail("--screenshot needs a file"); }
        else if (a == "--font") { if (!value(o.fontFile)) return fail("--font needs a font file"); }
        else if (a == "--frames") {
            // Zero is refused because a frame count of 0 in Options means that none was given,
            // which the screenshot check below relies on. The upper bound also keeps the cast to
            // int in range.
            std::uint32_t n = 0;
            if (!value(v) || !parseUint(v, n) || n == 0 || n > 10'000'000)
                return fail("--frames needs a whole number from 1 to 10000000");
            o.frames = static_cast<int>(n);
        }
        else if (a == "--audio-out") { if (!value(o.audioOutFile)) return fail("--audio-out needs a file"); }
        else if (a == "--dt") {
            if (!value(v) || !parseDouble(v, o.dt) || o.dt <= 0.0 || o.dt > 1.0)
                return fail("--dt needs a frame time in seconds, above 0 and at most 1");
        } else if (a == "--seed") {
            if (!value(v) || !parseUint(v, o.seed)) return fail("--seed needs a whole number from 0 to 4294967295");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    // A headless run needs something that sets its length; asking for help lifts the requirement.
    if (o.headless && o.scriptFile.empty() && o.screenshotFile.empty() && !o.help)
        return fail("--headless needs --script FILE (or --screenshot FILE --frames N)");
    if (!o.screenshotFile.empty() && o.frames == 0) return fail("--screenshot needs --frames N (the frame to capture)");
    return ParseResult{o, {}};
}

}  // namespace fg::app
