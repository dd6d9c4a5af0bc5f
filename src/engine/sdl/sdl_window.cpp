/*
 * Opens a resizable SDL window with a renderer, turns SDL's events into calls on Input, and writes
 * pictures to PNG from a renderer or an off-screen surface. Both open functions build the object
 * first and return null with a reason on failure, leaving the destructor to release whatever had
 * been made by then. Once a window is open, pumpEvents drains the event queue, converting mouse
 * and finger positions to drawable pixels, and present shows what was drawn. Controllers come and
 * go through the same event queue, and the list of open ones decides whether Input is told that a
 * pad is connected.
 */
#include "engine/sdl/sdl_window.h"

#include "engine/sdl/sdl_keys.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace fg {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, glm::ivec2 size, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for the window (") + SDL_GetError() +
                "); run with --headless, or set DISPLAY (for example under Xvfb)";
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window nobody can
    // see would run on unnoticed, unless those drivers were asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // No SdlWindow exists yet, so its destructor cannot undo the init above; the early return
        // has to do it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display could be opened for the window; run with --headless, or set DISPLAY (for example "
                "under Xvfb)";
        return nullptr;
    }
    // From here on the object owns the video init. A later return of nullptr destroys it, and the
    // destructor quits the subsystems and frees the window if there is one.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Machines without a GPU driver still get a picture, if a slower one.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    // Without controller support the game still plays from the keyboard; controllers
    // already plugged in arrive as "added" events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_Log("game controllers are not available: %s", SDL_GetError());
    return w;
}

SdlWindow::~SdlWindow() {
    // Controllers are closed while their subsystem is still up, and the renderer goes before the
    // window it draws to. The tests matter because open can give up before the window, the
    // renderer or controller support is there.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Size in pixels, which on a high-DPI display can be larger than the window size that size()
// returns.
glm::vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse events come in window coordinates, while drawing is in pixels. With a 1280x720 window and
// a 2560x1440 drawable the scale is 2, so (100, 50) becomes (200, 100). A window reported with no
// width or height gets a scale of 1, which avoids dividing by zero.
glm::vec2 SdlWindow::toDrawable(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::vec2 d = drawableSize();
    const glm::vec2 scale = ww > 0 && wh > 0 ? d / glm::vec2(ww, wh) : glm::vec2(1.0f);
    return glm::vec2(x, y) * scale;
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    // The desktop kind of fullscreen keeps the display's current mode and stretches the window
    // over it, so the drawable size may change here.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::setSize(glm::ivec2 size) {
    if (fullscreen_) return;  // the size comes back when fullscreen is left
    SDL_SetWindowSize(window_, size.x, size.y);
}

// The display's area without what the system reserves, such as a taskbar or dock. It is nullopt
// when the window's display is unknown or the area comes back empty, so callers need a fallback.
std::optional<glm::ivec2> SdlWindow::usableArea() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
    return glm::ivec2(bounds.w, bounds.h);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

namespace {

// SDL names the face buttons after the Xbox layout, where A is the bottom one, hence South.
// Buttons without a case here, such as the stick clicks, give nullopt and are dropped by
// pumpEvents.
std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// A Sint16 reaches one step further down than up: 32767 gives exactly 1, but -32768 would give
// about -1.00003, so the low end is clamped to -1.
float axis(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

}  // namespace

// Takes a device index, which is only a position in SDL's current device list. The instance id
// stays with a controller while it is plugged in, so that is what gets compared to keep a repeated
// "added" event from opening it twice.
void SdlWindow::openController(int deviceIndex, Input& input) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;  // already open
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        SDL_Log("the game controller cannot be opened: %s", SDL_GetError());
        return;
    }
    controllers_.push_back(controller);
    input.setPadConnected(true);
}

void SdlWindow::closeController(int instanceId, Input& input) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instanceId) continue;
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
        // The erase has invalidated the iterator, so the loop must end here.
        break;
    }
    // With another pad left, its own events say what it holds.
    input.setPadConnected(!controllers_.empty());
}

void SdlWindow::pumpEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Scancode s = e.key.keysym.scancode;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Ignoring repeats keeps a held F11 from flipping the mode again and again. The
                // press that toggles is not passed on, so Alt+Return does not also act as Return
                // in the game.
                if (down && !e.key.repeat && (s == SDL_SCANCODE_F11 || (alt && s == SDL_SCANCODE_RETURN))) {
                    toggleFullscreen();
                    break;
                }
                if (e.key.repeat) break;
                if (auto k = keyFromScancode(s)) input.setKey(*k, down);
                break;
            }
            // SDL also reports the first finger as the mouse; Input makes a finger the
            // pointer itself, so those copies only say that there is a touch screen.
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) {
                    input.setTouchSeen();
                    break;
                }
                // The first real mouse motion counts as the pointer entering; after that only the
                // window's enter event reports it.
                if (!pointerSeen_) input.setPointerEntered();
                pointerSeen_ = true;
                input.setPointer(toDrawable(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) {
                    input.setTouchSeen();
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // The position is set before the button, so the press lands where the click
                // happened even if no motion event came first.
                input.setPointer(toDrawable(e.button.x, e.button.y));
                input.setPointerDown(e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers that a mouse stands in for (when SDL is asked to) are not touches.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId);
                // Finger positions run from 0 to 1 across the window, so they are scaled by the
                // drawable size: (0.5, 0.25) on 1920x1080 is (960, 270).
                if (e.type == SDL_FINGERUP) input.liftFinger(id);
                else input.setFinger(id, glm::vec2(e.tfinger.x, e.tfinger.y) * drawableSize());
                break;
            }
            // "Added" carries a device index but "removed" carries an instance id, so the two
            // calls take different kinds of number.
            case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which, input); break;
            case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which, input); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto b = padButton(e.cbutton.button)) input.setPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            // Each event brings one axis, so the other is read back from Input and kept. A stick
            // pushed fully down reports 32767 and becomes y = -1. Other axes are ignored.
            case SDL_CONTROLLERAXISMOTION:
                // SDL's y axis points down; the game's stick points up.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    input.setPadStick({axis(e.caxis.value), input.padStick().y});
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    input.setPadStick({input.padStick().x, -axis(e.caxis.value)});
                break;
            case SDL_WINDOWEVENT:
                // Keys let go while another window had the focus would stay held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                if (e.window.event == SDL_WINDOWEVENT_ENTER) input.setPointerEntered();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) minimised_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    // The loop relies on the Key values running from 0 up to Count without gaps.
                    for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.setKey(static_cast<Key>(k), false);
                    input.setPointerDown(false);
                    input.liftFingers();
                    input.releasePad();
                }
                break;
            default: break;
        }
    }
}

// Reads back what has been drawn to the renderer, so for a window call it before present(); after
// that the back buffer's contents are not defined.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // The format must match the surface's, since the pixels are written straight into its memory.
    // From here failures only clear ok, so that the surface is freed on each path.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

std::unique_ptr<SdlOffscreen> SdlOffscreen::open(glm::ivec2 size, std::string& error) {
    std::unique_ptr<SdlOffscreen> o(new SdlOffscreen());
    o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (o->surface_) o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
    // One test covers both failures: without a surface no renderer is created. If only the
    // renderer failed, the destructor frees the surface.
    if (!o->renderer_) {
        error = std::string("no off-screen renderer: ") + SDL_GetError();
        return nullptr;
    }
    return o;
}

SdlOffscreen::~SdlOffscreen() {
    // The renderer draws into the surface's memory, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

glm::vec2 SdlOffscreen::size() const { return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)}; }

bool SdlOffscreen::savePng(const std::string& file, std::string& error) {
    // SDL may queue draw commands. The PNG is written straight from the surface, so without the
    // flush the latest drawing could be missing from it.
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace fg
