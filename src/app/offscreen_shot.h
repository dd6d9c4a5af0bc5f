#pragma once
// --screenshot in a headless run: the frames are drawn by a software renderer into a
// 1280x720 picture (no window, no video device) and the asked-for frame is saved.
#include "app/options.h"

#include <memory>
#include <string>

namespace fg {
class World;
class RenderSystem;
class SdlDrawBackend;
class SdlOffscreen;
}

namespace fg::app {

class OffscreenShot {
public:
    // Attaches to the world's render system; nullptr with `error` when the font or the
    // renderer is missing.
    static std::unique_ptr<OffscreenShot> attach(World& world, const Options& options, std::string& error);
    ~OffscreenShot();

    // Call after each frame with its number (from 1); saves the asked-for one.
    bool afterFrame(int frame, std::string& error);

private:
    OffscreenShot() = default;
    RenderSystem* render_ = nullptr;
    std::unique_ptr<SdlOffscreen> target_;
    std::unique_ptr<SdlDrawBackend> backend_;
    std::string file_;
    int frame_ = 0;
};

}  // namespace fg::app
