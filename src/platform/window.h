#pragma once
// The game's window as the game sees it: whether it is fullscreen, its size, whether it
// has the focus or is minimised, and the changes the game asks for. The window runner
// applies the requests to the real window and reports its state back each frame; in a
// headless run the requests take effect at the end of the frame and scripts set the focus.
#include "platform/world.h"

#include <glm/glm.hpp>

#include <optional>

namespace fg {

class WindowState : public EngineSystem {
public:
    static constexpr glm::ivec2 kDefaultSize{1280, 720};

    bool fullscreen = false;
    glm::ivec2 size = kDefaultSize;  // the window's size when not fullscreen, in screen pixels
    bool focused = true;
    bool minimised = false;
    // The display's usable area (the screen less its panels), screen pixels, where known.
    std::optional<glm::ivec2> usableArea;

    // Asked for by the game; the window (or, without one, endFrame) takes them and clears them.
    std::optional<bool> requestedFullscreen;
    std::optional<glm::ivec2> requestedSize;

    // Set by the window runner, which then applies the requests itself.
    bool drivenByWindow = false;

    void endFrame() override {
        if (drivenByWindow) return;
        if (requestedFullscreen) fullscreen = *requestedFullscreen;
        if (requestedSize) size = *requestedSize;
        requestedFullscreen.reset();
        requestedSize.reset();
    }

    static WindowState* of(World& world) { return world.system<WindowState>(); }
};

}  // namespace fg
