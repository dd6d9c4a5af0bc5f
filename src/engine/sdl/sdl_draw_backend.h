#pragma once
// Draws the frame's draw list with an SDL_Renderer: a window's, or a software renderer
// on a surface for off-screen pictures. Pictures are decoded the first time they are
// drawn (SDL_image: PNG, and SVG rasterised at the sprite's size) and kept.
#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_text.h"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace fg {

class Log;

class SdlDrawBackend : public DrawBackend {
public:
    SdlDrawBackend(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log);
    ~SdlDrawBackend() override;
    SdlDrawBackend(const SdlDrawBackend&) = delete;
    SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

    // False (with the reason) when text cannot be drawn: the font does not open.
    bool ready(std::string& error) { return text_.ready(error); }
    void draw(const DrawList& list) override;
    const SdlTextCache& text() const { return text_; }
    void setBoldFont(FontFace face) { text_.setBoldFont(std::move(face)); }

private:
    SDL_Texture* texture(const Sprite& sprite);
    void drawQuad(const DrawQuad& q);
    void drawMesh(const DrawList& list, const DrawMesh& mesh);

    SDL_Renderer* renderer_;
    Log& log_;
    SdlTextCache text_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::set<std::string> failed_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace fg
