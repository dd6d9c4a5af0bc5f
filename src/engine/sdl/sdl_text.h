#pragma once
// Labels drawn with SDL_ttf. Each label's picture is kept in a texture and made again
// only when something that shapes it changes (text, size, box width, style); colour
// and fades of single-colour labels are applied when drawing, so tweens cost nothing.
#include "engine/render/draw_list.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace fg {

class Log;
struct TextRun;

// One face of a font file (a .ttc holds several).
struct FontFace {
    std::filesystem::path file;
    long index = 0;
};

class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // False (with the reason) when the font cannot be opened.
    bool ready(std::string& error);
    // Bold text from this face (a real bold weight) instead of the label font made
    // heavier by smearing its strokes. A face that cannot be opened falls back to that.
    void setBoldFont(FontFace face) { boldFace_ = std::move(face); }
    void draw(const DrawLabel& label);
    // Frees the pictures of labels that have not been drawn for a while.
    void endFrame();
    std::size_t cachedLabels() const { return entries_.size(); }
    // How many label pictures have been made so far (a cache miss each).
    std::uint64_t renders() const { return renders_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        int boxWidth = 0;  // 0 when not wrapping
        int alignment = 0;
        bool rich = false;
        bool bold = false;
        glm::vec3 baseColor{0.0f};  // only for labels with more than one colour
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool singleColor = true;  // drawn white and tinted with the label's colour
        bool blank = false;       // nothing to draw (only tags, or only spaces)
        std::uint64_t lastFrame = 0;
    };

    TTF_Font* font(int pixelSize, bool bold, bool italic);
    void render(const Text& text, const Key& key, Entry& entry);
    SDL_Surface* renderSegment(const std::string& text, const TextRun& run, int pixelSize, bool white);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::optional<FontFace> boldFace_;
    Log& log_;
    std::map<int, TTF_Font*> fonts_;  // by size and style
    std::unordered_map<const Text*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t renders_ = 0;
    bool ttfStarted_ = false;
    bool warned_ = false;
};

}  // namespace fg
