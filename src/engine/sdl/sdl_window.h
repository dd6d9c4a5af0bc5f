#pragma once
// The game's window: a resizable SDL window with a vsynced renderer, its events turned
// into Input, fullscreen on F11 or Alt+Enter, and screenshots of what was drawn. Game
// controllers are opened as they are plugged in (and closed as they go); their buttons
// and left stick reach Input, all of them as one pad.
#include "platform/input.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;
struct SDL_Renderer;
struct SDL_Surface;

namespace fg {

class SdlWindow {
public:
    // nullptr with `error` set when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> open(const std::string& title, glm::ivec2 size, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The renderer's output size in pixels (differs from the window size on high-DPI screens).
    glm::vec2 drawableSize() const;

    // Controllers open now.
    std::size_t controllerCount() const { return controllers_.size(); }

    // Reads the pending events: keys, controllers and the pointer into `input` (pointer in drawable
    // pixels), window closing, and the fullscreen keys, which the game does not see.
    void pumpEvents(Input& input);
    bool closeRequested() const { return closeRequested_; }
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in screen pixels (not the drawable size).
    glm::ivec2 size() const;
    void setSize(glm::ivec2 size);
    // The usable area of the display the window is on, or none when the display says nothing.
    std::optional<glm::ivec2> usableArea() const;
    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    void present();

private:
    SdlWindow() = default;
    glm::vec2 toDrawable(int x, int y) const;
    void openController(int deviceIndex, Input& input);
    void closeController(int instanceId, Input& input);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool pointerSeen_ = false;  // a first motion is the pointer entering too
    std::vector<_SDL_GameController*> controllers_;
};

// Writes the renderer's current picture (before presenting) to a PNG file.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& file, std::string& error);

// A software renderer on a surface: drawing without a window or video device.
class SdlOffscreen {
public:
    static std::unique_ptr<SdlOffscreen> open(glm::ivec2 size, std::string& error);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    glm::vec2 size() const;
    bool savePng(const std::string& file, std::string& error);

private:
    SdlOffscreen() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace fg
