/*
 * Draws a headless run into an off-screen picture and writes one chosen frame of it as a PNG.
 * attach builds the target, then the backend on the target's renderer, and touches the render
 * system last, so a failure on the way leaves that system as it was. afterFrame then waits for the
 * chosen frame.
 */
#include "app/offscreen_shot.h"

#include "engine/render/render_system.h"
#include "engine/sdl/font_locator.h"
#include "engine/sdl/sdl_draw_backend.h"
#include "engine/sdl/sdl_window.h"
#include "platform/world.h"

namespace fg::app {

std::unique_ptr<OffscreenShot> OffscreenShot::attach(World& world, const Options& options, std::string& error) {
    RenderSystem* render = world.system<RenderSystem>();
    if (!render) {
        error = "the engine has no render system";
        return nullptr;
    }
    const std::optional<std::filesystem::path> font = findUiFont(options.fontFile, error);
    if (!font) return nullptr;
    std::unique_ptr<OffscreenShot> shot(new OffscreenShot());
    shot->target_ = SdlOffscreen::open(glm::ivec2(Viewport::kHeadlessScreen), error);
    if (!shot->target_) return nullptr;
    shot->backend_ = std::make_unique<SdlDrawBackend>(shot->target_->renderer(), *font, world.log());
    if (!shot->backend_->ready(error)) return nullptr;
    if (std::optional<FontFace> bold = findBoldUiFont(options.fontFile)) shot->backend_->setBoldFont(std::move(*bold));
    shot->render_ = render;
    shot->file_ = options.screenshotFile;
    shot->frame_ = options.frames;
    render->setScreenSize(shot->target_->size());
    render->setBackend(shot->backend_.get());
    return shot;
}

// render_ is still null when attach gives up half-way. Members are destroyed after this body, so
// the render system lets go of the backend before it dies; that system must still exist here.
OffscreenShot::~OffscreenShot() {
    if (render_) render_->setBackend(nullptr);
}

// With frame_ 30, calls for 1 to 29 return true and leave error alone; call 30 returns what
// savePng reports.
bool OffscreenShot::afterFrame(int frame, std::string& error) {
    if (frame != frame_) return true;
    return target_->savePng(file_, error);
}

}  // namespace fg::app
