/*
 * Turns one frame's draw list into SDL renderer calls. The frame is cleared to black, the viewport
 * area is filled and clipped to, and then the commands are replayed in list order, so later ones
 * cover earlier ones. Quads take their pictures from a cache keyed by file path, meshes go out as
 * plain triangles, and labels are handed to the text cache. The renderer is borrowed and must
 * outlive this object, because the cached textures belong to it.
 */
#include "engine/sdl/sdl_draw_backend.h"

#include "platform/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Clamps before scaling, so 0.5 gives 128 and 3.0 gives 255. Whatever lies above 1 is lost here,
// which is why drawQuad adds it back in extra passes.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// How many extra additions a colour above 1 may ask for (up to 4x as bright).
constexpr int kMaxBrightenPasses = 3;

SDL_Color sdlColor(glm::vec4 c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Surface* loadPicture(const std::filesystem::path& file) {
    if (file.extension() == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        // The SVG loader leaves the stream open, so it is closed here whether or not the picture
        // loaded.
        SDL_Surface* s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        return s;
    }
    return IMG_Load(file.c_str());
}

}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log)
    : renderer_(renderer), log_(log), text_(renderer, std::move(fontFile), log) {}

SdlDrawBackend::~SdlDrawBackend() {
    for (auto& [file, t] : textures_) SDL_DestroyTexture(t);
}

// Returns null both for a sprite without a file and for a picture that failed; drawQuad tells the
// two apart by the file name. A failure is remembered, so the file is not read again on later
// frames.
SDL_Texture* SdlDrawBackend::texture(const Sprite& sprite) {
    const std::string& file = sprite.file().native();
    if (file.empty()) return nullptr;
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    SDL_Surface* surface = loadPicture(sprite.file());
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!t) {
        // Once per picture: a broken file should not flood the log every frame.
        log_.warning("Picture " + file + " cannot be drawn: " + IMG_GetError());
        failed_.insert(file);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[file] = t;
    return t;
}

void SdlDrawBackend::drawQuad(const DrawQuad& q) {
    SDL_Texture* t = q.sprite ? texture(*q.sprite) : nullptr;
    // A picture that failed to load draws nothing. A quad with no sprite, or a sprite with no
    // file, goes on to the flat rectangle below.
    if (q.sprite && !q.sprite->file().empty() && !t) return;
    if (t) {
        const SDL_Color c = sdlColor(q.color);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        const SDL_FRect dst{q.center.x - 0.5f * q.size.x, q.center.y - 0.5f * q.size.y, q.size.x, q.size.y};
        const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Channels above 1 brighten: the picture is added on top again, once per whole
        // step above 1 (a hit flash of (3, 3, 3) shows the picture three times as bright).
        glm::vec3 extra = glm::max(glm::vec3(q.color) - 1.0f, glm::vec3(0.0f));
        // For a red of 2.5 the normal draw shows 1.0 and extra is 1.5, so two passes follow,
        // adding 1.0 and then 0.5.
        if (extra == glm::vec3(0.0f)) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        for (int pass = 0; pass < kMaxBrightenPasses && extra != glm::vec3(0.0f); ++pass) {
            const glm::vec3 step = glm::min(extra, glm::vec3(1.0f));
            SDL_SetTextureColorMod(t, channel(step.r), channel(step.g), channel(step.b));
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
            extra -= step;
        }
        // The texture is shared by every quad with this picture, so additive blending must not
        // stay set for the next one.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return;
    }
    // A flat rectangle, turned like a sprite would be.
    const float a = glm::radians(q.angle);
    // Half-extents along the turned axes. At 90 degrees ax points down the screen, so a positive
    // angle turns clockwise, as SDL_RenderCopyExF does.
    const glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * (0.5f * q.size.x);
    const glm::vec2 ay = glm::vec2(-std::sin(a), std::cos(a)) * (0.5f * q.size.y);
    const glm::vec2 corners[4] = {q.center - ax - ay, q.center + ax - ay, q.center + ax + ay, q.center - ax + ay};
    const SDL_Color c = sdlColor(q.color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, c, {0.0f, 0.0f}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlDrawBackend::drawMesh(const DrawList& list, const DrawMesh& mesh) {
    // The buffer is a member so its memory is reused from mesh to mesh. With no index list, each
    // three vertices in a row form one triangle.
    vertices_.clear();
    for (std::uint32_t i = 0; i < mesh.count; ++i) {
        const DrawVertex& d = list.vertices[mesh.first + i];
        vertices_.push_back(SDL_Vertex{{d.position.x, d.position.y}, sdlColor(d.color), {0.0f, 0.0f}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void SdlDrawBackend::draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the letterbox bars
    const ScreenRect& area = list.viewport.area;
    const SDL_Rect clip{static_cast<int>(area.min.x), static_cast<int>(area.min.y), static_cast<int>(area.size().x),
                        static_cast<int>(area.size().y)};
    const SDL_Color bg = sdlColor(list.clearColor);
    // The alpha of the clear colour is ignored: the play area is opaque. Blending is still off at
    // this point and is turned on for the commands.
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Quad: drawQuad(list.quads[c.index]); break;
            case DrawCommand::Kind::Mesh: drawMesh(list, list.meshes[c.index]); break;
            case DrawCommand::Kind::Label: text_.draw(list.labels[c.index]); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Called once per frame after the labels, since it advances the frame count by which unused
    // label pictures age.
    text_.endFrame();
}

}  // namespace fg
