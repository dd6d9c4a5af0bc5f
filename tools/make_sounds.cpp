// Generates the game's sound effects, ambience, music beds and the sea loop as WAV files
// (22050 Hz, mono, 16-bit). Everything is synthesised from a fixed seed, so a run always
// writes the same bytes. scripts/make-sounds.sh compresses them into assets/sounds/*.ogg.
//
//   make_sounds OUTPUT_FOLDER
//
// Effects are normalised to a peak of -6 dBFS, ambience and music to -18 dBFS so that
// they sit quietly under the effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds every sound as a Buffer of doubles at kRate, from some mix of swept tones, decaying pings
// and noise run through a Biquad. main walks a table of generator functions and passes each result
// through softEnds (unless it loops), normalise and writeWav. Levels inside a generator matter
// only relative to one another, because normalise rescales the finished buffer. Generators share
// no state: each makes its own Noise and filters, so changing one leaves the samples of the others
// alone. Within one generator the draws come from a single sequence, so an added, removed or
// reordered draw changes all the noise after it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEffectPeakDb = -6.0;
constexpr double kBedPeakDb = -18.0;

using Buffer = std::vector<double>;

// xorshift64*: a fixed, portable sequence (std distributions differ between libraries).
class Noise {
public:
    // The added 1 keeps seed 0 off the all-zero state, which xorshift can never leave.
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next() {  // uniform in [-1, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
        // The shift keeps the top 53 bits, as many as a double holds exactly. Dividing by 2^52
        // gives [0, 2), and subtracting 1 centres it on zero.
        return static_cast<double>(r >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
    double uniform(double lo, double hi) { return lo + (next() + 1.0) * 0.5 * (hi - lo); }

private:
    std::uint64_t state_;
};

// RBJ band-pass (constant peak gain) and low-pass biquads.
class Biquad {
public:
    // Sets the coefficients only and leaves the sample history alone, so a generator can retune
    // the filter on every sample and the sweep stays continuous. The centre has to lie between 0
    // and half of kRate (11025 Hz).
    void bandPass(double centre, double q) {
        const double w = 2.0 * kPi * centre / kRate, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    // The default q gives a flat response up to the cutoff; a higher one, such as the 4.0 in
    // squish, makes the filter ring at the cutoff. Very low frequencies pass at gain 1.
    void lowPass(double cutoff, double q = 0.7071) {
        const double w = 2.0 * kPi * cutoff / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
        const double a0 = 1.0 + alpha;
        b0_ = (1.0 - c) / 2.0 / a0;
        b1_ = (1.0 - c) / a0;
        b2_ = b0_;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    // Runs one sample through the filter. The older history values must be shifted before the
    // newer ones are overwritten, and samples have to arrive in time order.
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    // These starting coefficients pass the input through unchanged until bandPass or lowPass is
    // called. They are already divided by a0, which is why the filter step has no division.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The sample count is cut down to a whole number: 0.25 s is 5512 samples, not 5512.5.
Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }
double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// Adds a tone whose frequency and level follow functions of time since `start`.
void addTone(Buffer& out, double start, double seconds, const std::function<double(double)>& freq,
             const std::function<double(double)>& level) {
    // The phase is summed step by step instead of computed as frequency times time. With a gliding
    // frequency, the product would jump ahead and give the wrong pitch.
    double phase = 0.0;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    // A tone that would run past the end of the buffer is cut there, so callers may ask for more
    // time than is left. `start` must not be negative, as it is converted to an unsigned index.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = timeOf(i);
        phase += 2.0 * kPi * freq(t) / kRate;
        out[first + i] += std::sin(phase) * level(t);
    }
}

// A decaying tone of a few partials (bells, coins, plucks).
void addPing(Buffer& out, double start, double base, const std::vector<double>& ratios,
             const std::vector<double>& levels, const std::vector<double>& decays, double gain = 1.0) {
    // `levels` and `decays` are indexed alongside `ratios`, so both need at least as many entries.
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        const double decay = decays[p];
        // Seven decay times bring the level down to about 0.0009, so the tone ends inaudibly if
        // the buffer is long enough. The 2 ms ramp in the level softens the attack. Capturing by
        // reference works because addTone calls both functions before it returns.
        addTone(out, start, decay * 7.0, [f = base * ratios[p]](double) { return f; },
                [&, decay, p](double t) { return gain * levels[p] * std::min(1.0, t / 0.002) * std::exp(-t / decay); });
    }
}

// For amplitudes, hence the 20: -6 dB gives about 0.501 and -18 dB about 0.126.
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

void normalise(Buffer& b, double peakDb) {
    double peak = 0.0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    // An empty or silent buffer has no peak to scale, and going on would divide by zero.
    if (peak <= 0.0) return;
    const double g = dbToGain(peakDb) / peak;
    for (double& v : b) v *= g;
}

// Short fades at both ends so a one-shot never starts or stops with a click.
void softEnds(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.01) {
    // The default fades come to 44 samples in and 220 out. Both loops also stop at the buffer's
    // length, and a fade of zero samples skips its loop, so nothing is divided by zero. The very
    // first and last samples become exactly 0.
    const auto in = static_cast<std::size_t>(fadeIn * kRate), out = static_cast<std::size_t>(fadeOut * kRate);
    for (std::size_t i = 0; i < in && i < b.size(); ++i) b[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / out;
}

// Half a sine wave: 0 at both ends, 1 in the middle and 0 outside the range, so it can serve as an
// envelope without any further bounds check.
double hump(double t, double length) { return t <= 0 || t >= length ? 0.0 : std::sin(kPi * t / length); }

// ---- effects ------------------------------------------------------------------------

Buffer footstep() {
    Buffer b = silence(0.18);
    // The pitch drops from 130 Hz towards 60 Hz within a few hundredths of a second, which makes a
    // thump and not a steady note.
    addTone(b, 0, 0.18, [](double t) { return 60.0 + 70.0 * std::exp(-t / 0.03); },
            [](double t) { return std::exp(-t / 0.035); });
    Noise n(1);
    Biquad knock;
    knock.bandPass(420.0, 1.2);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.6 * knock(n.next()) * std::exp(-timeOf(i) / 0.012);
    return b;
}

Buffer splash(std::uint64_t seed, double seconds, double fromHz, double toHz, double decay, int bubbles) {
    Buffer b = silence(seconds);
    Noise n(seed);
    Biquad band;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The centre moves by equal ratios in equal times, as the ear hears pitch. From 2500 to
        // 500 Hz, the halfway point is about 1118 Hz and not 1500.
        band.bandPass(fromHz * std::pow(toHz / fromHz, t / seconds), 1.1);
        b[i] += band(n.next()) * std::min(1.0, t / 0.006) * std::exp(-t / decay) * 2.0;
    }
    for (int k = 0; k < bubbles; ++k) {
        // The time is drawn before the pitch, and the bubbles continue the sequence that made the
        // noise, so changing the length also changes the bubbles. The range of times needs
        // `seconds` to be above about 0.107. Each bubble triples its pitch over its 40 ms.
        const double at = n.uniform(0.08, seconds * 0.75), f0 = n.uniform(500.0, 900.0);
        addTone(b, at, 0.04, [f0](double t) { return f0 * (1.0 + t / 0.02); },
                [](double t) { return 0.25 * hump(t, 0.04); });
    }
    return b;
}

Buffer splashIn() {
    Buffer b = splash(2, 0.7, 2500.0, 500.0, 0.16, 6);
    // A tone falling from 320 to 185 Hz gives the entry its weight; splashOut goes without it.
    addTone(b, 0, 0.15, [](double t) { return 320.0 - 900.0 * t; }, [](double t) { return 0.5 * std::exp(-t / 0.04); });
    return b;
}

Buffer splashOut() { return splash(3, 0.5, 800.0, 3200.0, 0.11, 4); }

// Clicks at an exact period so the file loops without a seam.
Buffer clicks(double seconds, int count, double ringHz, double ringDecay, std::uint64_t seed) {
    Buffer b = silence(seconds);
    Noise n(seed);
    // Dividing the length by the count leaves the same gap after the last click as between the
    // others: 0.5 s with 8 clicks gives 62.5 ms.
    const double period = seconds / count;
    for (int k = 0; k < count; ++k) {
        const double at = k * period, level = 0.75 + 0.25 * std::abs(n.next());
        const auto first = static_cast<std::size_t>(at * kRate);
        // Each click starts with 3 ms of fading noise (66 samples) for the strike, on top of the
        // ring added below.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.003 * kRate); ++i)
            if (first + i < b.size()) b[first + i] += 0.5 * level * n.next() * (1.0 - timeOf(i) / 0.003);
        // The ring lasts six decay times. For reelClick that is 24 ms, well inside the 62.5 ms
        // period, so the last click has died away before the loop restarts.
        addTone(b, at, ringDecay * 6.0, [ringHz](double) { return ringHz; },
                [level, ringDecay](double t) { return level * std::exp(-t / ringDecay); });
    }
    return b;
}

// Marked as looping in main's table, so its ends are not faded; the even spacing from clicks
// carries it over the seam.
Buffer reelClick() { return clicks(0.5, 8, 3200.0, 0.004, 4); }

Buffer lineRunout() {
    Buffer b = clicks(0.8, 36, 2600.0, 0.003, 5);
    Noise n(6);
    Biquad whirr;
    whirr.bandPass(1500.0, 4.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The envelope covers clicks and whirr together: 30 ms in, and out over the last 150 ms,
        // so at 0.725 s it stands at one half. The 0.8 has to match the length given to clicks.
        b[i] = (b[i] + 0.8 * whirr(n.next())) * std::min(1.0, t / 0.03) * std::min(1.0, (0.8 - t) / 0.15);
    }
    return b;
}

Buffer hit() {
    Buffer b = silence(0.25);
    // The same falling thump as in footstep but higher, from 180 Hz towards 70 Hz, with a brighter
    // and shorter noise burst over it.
    addTone(b, 0, 0.25, [](double t) { return 70.0 + 110.0 * std::exp(-t / 0.02); },
            [](double t) { return std::exp(-t / 0.05); });
    Noise n(7);
    Biquad snap;
    snap.bandPass(2000.0, 1.5);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += 1.2 * snap(n.next()) * std::exp(-timeOf(i) / 0.008);
    return b;
}

Buffer scrape() {
    Buffer b = silence(0.35);
    Noise n(8);
    Biquad band;
    double grain = 1.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The centre swings between 1500 and 4500 Hz nine times a second, like strokes back and
        // forth.
        band.bandPass(3000.0 + 1500.0 * std::sin(2.0 * kPi * 9.0 * t), 3.0);
        // A new roughness level is drawn every 367 samples, about 60 times a second, and held in
        // between. The first draw comes at sample 0, so the initial 1.0 is never heard.
        if (i % (kRate / 60) == 0) grain = 0.5 + 0.5 * std::abs(n.next());
        b[i] = band(n.next()) * grain * std::min(1.0, t / 0.02) * std::min(1.0, (0.35 - t) / 0.08);
    }
    return b;
}

Buffer pop() {
    Buffer b = silence(0.1);
    // The pitch climbs by a factor of 3.5 every 50 ms: 400 Hz at the start, 1400 Hz at 50 ms. By
    // the end the level has fallen to about 1%.
    addTone(b, 0, 0.1, [](double t) { return 400.0 * std::pow(3.5, t / 0.05); },
            [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.022); });
    return b;
}

Buffer crack() {
    Buffer b = silence(0.3);
    Noise n(9);
    Biquad bright;
    bright.bandPass(3500.0, 0.8);
    for (int k = 0; k < 12; ++k) {
        // The first burst is fixed at time 0 and full level so that the sound starts at once; the
        // other eleven scatter over the next 80 ms and are weaker.
        const double at = k == 0 ? 0.0 : n.uniform(0.0, 0.08), level = k == 0 ? 1.0 : n.uniform(0.3, 0.8);
        const auto first = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.004 * kRate) && first + i < b.size(); ++i)
            b[first + i] += level * n.next() * std::exp(-timeOf(i) / 0.001);
    }
    // The bursts are filtered after they are summed, so overlapping ones share one continuous
    // ring. Writing back into the same buffer works because the filter keeps its own copies of the
    // past samples.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = bright(b[i]) * std::exp(-timeOf(i) / 0.06);
    return b;
}

Buffer squish() {
    Buffer b = silence(0.35);
    Noise n(10);
    Biquad wet;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The cutoff wobbles between 300 and 1200 Hz 14 times a second. The tone added below
        // wobbles at the same rate, so the two are heard as one movement.
        wet.lowPass(750.0 + 450.0 * std::sin(2.0 * kPi * 14.0 * t), 4.0);
        b[i] = wet(n.next()) * hump(t, 0.35);
    }
    addTone(b, 0, 0.35, [](double t) { return 220.0 + 40.0 * std::sin(2.0 * kPi * 14.0 * t); },
            [](double t) { return 0.15 * hump(t, 0.35); });
    return b;
}

Buffer bell() {
    Buffer b = silence(0.95);
    // The ratios 2.76 and 5.4 are not whole numbers, which gives the metallic colour, and the
    // higher partials die sooner. The lowest would ring for 3.15 s but is cut at 0.95 s, where
    // main's softEnds smooths the stop.
    addPing(b, 0, 1320.0, {1.0, 2.0, 2.76, 5.4}, {1.0, 0.5, 0.35, 0.2}, {0.45, 0.28, 0.18, 0.08});
    return b;
}

Buffer throwWhoosh() {
    Buffer b = silence(0.4);
    Noise n(11);
    Biquad band;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i), h = hump(t, 0.4);
        // Squaring the hump narrows the peak, so pitch and loudness rise and fall together: 400 Hz
        // at the ends and 2000 Hz at 0.2 s.
        band.bandPass(400.0 + 1600.0 * h * h, 2.0);
        b[i] = band(n.next()) * h * h;
    }
    return b;
}

// A blade cutting the air: the knife swiped faster than it can scrape cleanly.
Buffer knifeSwish() {
    Buffer b = silence(0.25);
    Noise n(21);
    Biquad band;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i), h = hump(t, 0.25);
        // Unlike in throwWhoosh, the pitch only rises, from 2500 to 6000 Hz, while the loudness
        // still swells and fades.
        band.bandPass(2500.0 + 3500.0 * t / 0.25, 3.0);
        b[i] = band(n.next()) * h;
    }
    return b;
}

Buffer coinDrop() {
    Buffer b = silence(0.8);
    // The gaps shrink (0.22, 0.16, 0.12, 0.08 s) as the levels fall, like a coin bouncing to rest.
    // Both arrays need an entry for each of the five strikes.
    const double times[] = {0.0, 0.22, 0.38, 0.5, 0.58};
    const double levels[] = {1.0, 0.6, 0.4, 0.25, 0.15};
    for (int k = 0; k < 5; ++k)
        addPing(b, times[k], 2960.0, {1.0, 1.4, 1.87}, {1.0, 0.6, 0.4}, {0.08, 0.06, 0.04}, levels[k]);
    return b;
}

// A wet, soft landing: a low thump with a short squelch on top.
Buffer meatPlop() {
    Buffer b = silence(0.25);
    // The glide is a straight line, ending at 115 Hz after 0.25 s. A much longer tone would take
    // the frequency below zero, so length and slope belong together.
    addTone(b, 0, 0.25, [](double t) { return 180.0 - 260.0 * t; }, [](double t) { return std::exp(-t / 0.05); });
    Noise n(12);
    Biquad wet;
    wet.lowPass(900.0, 2.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        b[i] += 0.5 * wet(n.next()) * std::exp(-t / 0.03);
    }
    return b;
}

// Two rising notes, like a cheerful "hello!" from the customer's dinghy.
Buffer customerHello() {
    Buffer b = silence(0.45);
    addPing(b, 0.0, 660.0, {1.0, 2.0, 3.0}, {1.0, 0.35, 0.15}, {0.09, 0.05, 0.03});
    // The second note starts while the first still rings, and addTone adds to the buffer, so the
    // two overlap.
    addPing(b, 0.14, 880.0, {1.0, 2.0, 3.0}, {1.0, 0.35, 0.15}, {0.12, 0.06, 0.03});
    return b;
}

// Three falling notes for a satisfied customer rowing off: "thank you!".
Buffer customerThanks() {
    Buffer b = silence(0.7);
    const double notes[] = {1046.5, 880.0, 784.0};
    for (int k = 0; k < 3; ++k)
        addPing(b, 0.13 * k, notes[k], {1.0, 2.0, 3.0}, {1.0, 0.3, 0.12}, {0.12, 0.06, 0.03});
    return b;
}

// A caught fish: two quick rising plucks, a bright fifth apart.
Buffer catchChime() {
    Buffer b = silence(0.6);
    addPing(b, 0.0, 880.0, {1.0, 2.0, 3.0}, {1.0, 0.4, 0.2}, {0.12, 0.08, 0.05}, 0.8);
    addPing(b, 0.09, 1318.5, {1.0, 2.0, 3.0}, {1.0, 0.4, 0.2}, {0.2, 0.12, 0.06});
    return b;
}

// ---- beds ---------------------------------------------------------------------------

// Noise filtered around the buffer twice, so the end runs into the start without a seam.
Buffer circularFiltered(std::size_t length, std::uint64_t seed, Biquad filter) {
    Noise n(seed);
    // The noise is stored because both passes must filter the very same samples.
    Buffer white(length);
    for (double& v : white) v = n.next();
    Buffer out(length);
    // The second pass overwrites the first. It starts with the filter history left by the end of
    // the buffer, so sample 0 follows on from the last sample as it will in playback. The filter
    // is a copy, so the caller's stays as it was.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < length; ++i) out[i] = filter(white[i]);
    return out;
}

Buffer seaLoop() {
    const double seconds = 6.0;
    const auto length = static_cast<std::size_t>(seconds * kRate);
    Biquad body, foam;
    body.lowPass(900.0);
    foam.bandPass(2500.0, 0.9);
    // The two layers have different seeds, so they are separate noises and not two filterings of
    // the same one.
    const Buffer deep = circularFiltered(length, 12, body), hiss = circularFiltered(length, 13, foam);
    Buffer b(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Two swells per loop; the envelope's period divides the length, so it loops too.
        const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * 2.0 * timeOf(i) / seconds);
        // At time 0 the swell is 0, leaving the deep layer at 0.45 and no hiss; at 1.5 s it is 1,
        // with the deep layer full and the hiss at 0.35. Squaring the swell keeps the hiss close
        // to the crests.
        b[i] = deep[i] * (0.45 + 0.55 * swell) + 0.35 * hiss[i] * swell * swell;
    }
    return b;
}

Buffer ambienceAbove() {
    const double seconds = 8.0;
    Buffer b = silence(seconds);
    Noise n(14);
    Biquad wind, lap;
    wind.lowPass(500.0);
    lap.bandPass(700.0, 1.5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The two slow waves have unrelated periods, so the gusts do not sound regular. The sum
        // stays between 0.2 and 1.0, so the wind never stops or changes sign.
        const double gust = 0.6 + 0.25 * std::sin(2.0 * kPi * 0.13 * t) + 0.15 * std::sin(2.0 * kPi * 0.31 * t + 1.0);
        // One lap of 0.45 s every 1.3 s, with silence between, as hump returns 0 for the rest of
        // the cycle.
        const double lapping = hump(std::fmod(t, 1.3), 0.45);
        b[i] = wind(n.next()) * gust + 0.6 * lap(n.next()) * lapping;
    }
    softEnds(b, 0.3, 1.0);
    return b;
}

Buffer ambienceBelow() {
    const double seconds = 8.0;
    Buffer b = silence(seconds);
    Noise n(15);
    Biquad rumble;
    rumble.lowPass(200.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        b[i] = 2.0 * rumble(n.next()) * (0.7 + 0.3 * std::sin(2.0 * kPi * 0.2 * t));
    }
    for (int k = 0; k < 24; ++k) {
        // Bubbles start no later than 7.7 s and last 50 ms, so none is cut off by the end of the
        // buffer, though the late ones fall within the closing fade.
        const double at = n.uniform(0.2, seconds - 0.3), f0 = n.uniform(300.0, 600.0);
        addTone(b, at, 0.05, [f0](double t) { return f0 * (1.0 + t / 0.025); },
                [](double t) { return 0.08 * hump(t, 0.05); });
    }
    softEnds(b, 0.3, 1.0);
    return b;
}

// Note 69 is 440 Hz and every 12 notes double the frequency, so 81 is 880 Hz. The 12.0 keeps the
// division from being done in integers.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Soft sine chords, each `chordSeconds` long, with slow attack and release.
void addPad(Buffer& b, const std::vector<std::vector<int>>& chords, double chordSeconds, double level) {
    // Each note is two sines 0.2% below and above its pitch. At 440 Hz they lie 1.76 Hz apart, and
    // that slow beating gives the pad its movement.
    for (std::size_t c = 0; c < chords.size(); ++c)
        for (int note : chords[c])
            for (double detune : {-0.002, 0.002})
                addTone(b, static_cast<double>(c) * chordSeconds, chordSeconds, [f = midi(note) * (1.0 + detune)](double) { return f; },
                        [chordSeconds, level](double t) {
                            // Each chord rises over 0.6 s and falls to zero over its last 0.6 s,
                            // just as the next one starts. Chords shorter than 1.2 s would never
                            // reach the full level.
                            return level * std::min(1.0, t / 0.6) * std::min(1.0, (chordSeconds - t) / 0.6);
                        });
}

Buffer musicAbove() {
    Buffer b = silence(10.0);
    // Four chords of 2.5 s fill the 10 s buffer exactly; changing either number means changing the
    // length too.
    addPad(b, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 2.5, 0.12);
    // A pentatonic tune in eighths at 100 beats a minute.
    const int tune[] = {72, 74, 76, 79, 76, 74, 72, 69, 72, 76, 81, 79, 76, 74, 76, 72,
                        69, 72, 74, 76, 74, 72, 69, 67, 72, 74, 79, 76, 74, 72, 74, 72};
    // An eighth at this tempo is 0.3 s, so the last of the 32 notes starts at 9.3 s. Its ring is
    // cut by the end of the buffer, which the long closing fade hides.
    for (int k = 0; k < 32; ++k)
        addPing(b, k * 0.3, midi(tune[k]), {1.0, 2.0}, {1.0, 0.25}, {0.35, 0.15}, 0.5);
    softEnds(b, 0.05, 0.8);
    return b;
}

Buffer musicBelow() {
    Buffer b = silence(10.0);
    addPad(b, {{45, 57, 60, 64}, {41, 53, 57, 60}, {48, 55, 60, 64}, {40, 52, 56, 59}}, 2.5, 0.1);
    // One quiet high note per chord, 0.4 s after each change.
    for (int k = 0; k < 4; ++k) addPing(b, 0.4 + k * 2.5, midi(81), {1.0}, {1.0}, {0.6}, 0.25);
    Biquad murk;
    murk.lowPass(1200.0);
    // The whole mix is filtered, pad and notes alike, so everything sounds equally muffled. The
    // fades come afterwards so that the ends still reach zero.
    for (double& v : b) v = murk(v);
    softEnds(b, 0.05, 0.8);
    return b;
}

bool writeWav(const std::filesystem::path& file, const Buffer& b) {
    std::vector<std::uint8_t> out;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    tag("RIFF");
    // The size field leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. A click of 1102 samples has 2204 data bytes, so 2240 goes
    // here.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // mono 16-bit and must change together with the format.
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (double v : b) {
        // Clamping comes before the conversion, as a value beyond the 16-bit range would wrap
        // round to the opposite sign. Scaling by 32767 maps -1 and 1 to equal distances from zero.
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        // Going through the unsigned 16-bit type keeps the bit pattern of negative values: -1
        // becomes FFFF, written as two FF bytes.
        put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))), 2);
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // If the file could not be opened, the write fails as well, so this one test reports that too.
    return static_cast<bool>(f);
}

// ---- interface sounds -----------------------------------------------------------------

// A dry tick for every button press.
Buffer uiClick() {
    Buffer b = silence(0.05);
    addTone(b, 0, 0.05, [](double) { return 1800.0; }, [](double t) { return std::exp(-t / 0.006); });
    Noise n(21);
    // The burst is 88 samples and the buffer 1102, so this loop needs no bounds check.
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.004 * kRate); ++i) b[i] += 0.4 * n.next() * (1.0 - timeOf(i) / 0.004);
    return b;
}

// A short low buzz for a refused action (not enough money, nothing left to buy).
Buffer uiRefuse() {
    Buffer b = silence(0.28);
    // The two tones stay 6.5 Hz apart while both slide down, and their beating makes the buzz
    // rough.
    for (double f : {110.0, 116.5})
        addTone(b, 0, 0.28, [f](double t) { return f - 25.0 * t; },
                [](double t) { return 0.5 * std::min(1.0, t / 0.01) * hump(t, 0.28); });
    addTone(b, 0, 0.28, [](double t) { return 220.0 - 50.0 * t; }, [](double t) { return 0.15 * hump(t, 0.28); });
    return b;
}

// A bright two-note ring for a purchase or a reward.
Buffer uiChime() {
    Buffer b = silence(0.7);
    addPing(b, 0.0, 1046.5, {1.0, 2.0, 3.0}, {0.6, 0.25, 0.1}, {0.12, 0.06, 0.03});
    addPing(b, 0.09, 1568.0, {1.0, 2.0, 3.0}, {0.7, 0.25, 0.1}, {0.16, 0.08, 0.04});
    return b;
}

// A fish scraped clean: a quick rising arpeggio, C E G and the high C held a little.
Buffer fanfare() {
    Buffer b = silence(0.9);
    // The notes start 0.08 s apart. The last begins at 0.24 s and gets a decay of 0.35 instead of
    // 0.14, filling the rest of the buffer.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        addPing(b, 0.08 * i, notes[i], {1.0, 2.0, 3.0}, {0.6, 0.22, 0.08}, {i == 3 ? 0.35 : 0.14, 0.08, 0.04});
    return b;
}

// One row of main's table. `make` is a plain function pointer without arguments, so generators
// that take settings, such as splash and clicks, are reached through small wrappers like splashIn
// and reelClick.
struct Sound {
    // Also the name of the written file, so it must be unique in the table or a later row
    // overwrites an earlier one.
    const char* name;
    Buffer (*make)();
    bool effect;  // effects peak at -6 dBFS, beds at -18 dBFS
    bool loops;   // loops keep their ends as they are: softened ends would click
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Sound sounds[] = {
        {"footstep", footstep, true, false},       {"splash_in", splashIn, true, false},
        {"splash_out", splashOut, true, false},    {"reel_click", reelClick, true, true},
        {"line_runout", lineRunout, true, false},  {"hit", hit, true, false},
        {"scrape", scrape, true, false},           {"pop", pop, true, false},
        {"crack", crack, true, false},             {"squish", squish, true, false},
        {"bell", bell, true, false},               {"throw", throwWhoosh, true, false},
        {"coin_drop", coinDrop, true, false},      {"sea_loop", seaLoop, false, true},
        {"meat_plop", meatPlop, true, false},      {"customer_hello", customerHello, true, false},
        {"customer_thanks", customerThanks, true, false},
        {"catch", catchChime, true, false},
        {"ambience_above", ambienceAbove, false, false}, {"ambience_below", ambienceBelow, false, false},
        {"music_above", musicAbove, false, false}, {"music_below", musicBelow, false, false},
        {"knife_swish", knifeSwish, true, false},
        {"ui_click", uiClick, true, false},        {"ui_refuse", uiRefuse, true, false},
        {"ui_chime", uiChime, true, false},        {"fanfare", fanfare, true, false},
    };
    for (const Sound& s : sounds) {
        Buffer b = s.make();
        // Fading comes before normalising because it can lower the peak of a sound that starts
        // loud; the other way round, that sound would end up below its target level.
        if (!s.loops) softEnds(b);
        normalise(b, s.effect ? kEffectPeakDb : kBedPeakDb);
        const std::filesystem::path file = folder / (std::string(s.name) + ".wav");
        // The first failure ends the run with 1 (wrong usage gives 2). Files written before it
        // stay in the folder.
        if (!writeWav(file, b)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-16s %5.2f s\n", s.name, static_cast<double>(b.size()) / kRate);
    }
    return 0;
}
