#pragma once
#include <cstdint>

namespace fg {

// The frame clock the game reads. Inside a physics step deltaTime reads fixedDeltaTime.
struct Time {
    float deltaTime = 0.0f;           // seconds of game time this frame (real time x timeScale, capped)
    float unscaledDeltaTime = 0.0f;   // seconds of real time this frame (capped)
    float timeScale = 1.0f;           // game time per real time; 0 pauses game time
    float time = 0.0f;                // game time since start
    float unscaledTime = 0.0f;        // real time since start, advanced per frame
    float realtimeSinceStartup = 0.0f;
    float fixedDeltaTime = 0.02f;     // length of one physics step in game time
    std::uint64_t frameCount = 0;

    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
};

}  // namespace fg
