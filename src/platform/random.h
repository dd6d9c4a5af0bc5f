#pragma once
#include <cstdint>
#include <random>

namespace fg {

// The engine's seeded generator; a run with the same seed draws the same numbers, on the
// desktop and in the browser alike (no draw goes through the standard library's
// distributions, which differ between libraries).
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void reseed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform float in the closed range [min, max] (either order).
    float range(float min, float max);
    // Uniform integer in the half-open range [min, max); returns min when max <= min.
    int range(int min, int max);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::uint32_t nextWord() { return static_cast<std::uint32_t>(engine_()); }
    std::uint32_t below(std::uint32_t span);

    std::mt19937 engine_;
};

}  // namespace fg
