/*
 * Draws labels from cached textures, one per Text object, found by its address. Drawing compares
 * the label's present state with the stored key and has the picture made again on a difference:
 * the text is split into runs, laid out, rendered piece by piece and joined on one canvas. Fonts
 * are opened on demand for each size and style and shared between labels. The end of each frame
 * advances a counter and drops entries unused for too long, so it must follow that frame's draws.
 */
#include "engine/sdl/sdl_text.h"

#include "engine/ui/text_layout.h"
#include "platform/log.h"
#include "platform/ui.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

constexpr int kMaxPixelSize = 512;
// Reaching this many open fonts closes them all; those still in use are opened again on demand.
constexpr std::size_t kMaxFonts = 48;
constexpr std::uint64_t kKeepFrames = 120;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool allOneColor(const std::vector<TextRun>& runs) {
    // An empty list counts as one colour, and front() is then never called.
    return std::all_of(runs.begin(), runs.end(), [&](const TextRun& r) { return r.color == runs.front().color; });
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, Log& log)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log) {
    ttfStarted_ = TTF_Init() == 0;
}

SdlTextCache::~SdlTextCache() {
    for (auto& [label, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

bool SdlTextCache::ready(std::string& error) {
    if (!ttfStarted_) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    // Opening one font at the default size is the test; it stays in the cache for later labels.
    if (!font(Text::kDefaultFontSize, false, false)) {
        error = "the font " + fontFile_.string() + " cannot be opened: " + TTF_GetError();
        return false;
    }
    return true;
}

// The two lowest bits of the key hold the style: size 24 in bold italic is 24 * 4 + 1 + 2 = 99. A
// returned pointer holds only until a later call empties the cache, so callers ask for the font
// right before they use it.
TTF_Font* SdlTextCache::font(int pixelSize, bool bold, bool italic) {
    const int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Sizes follow the window; after many resizes the old sizes are let go.
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = nullptr;
    bool realBold = false;
    if (bold && boldFace_) {
        f = TTF_OpenFontIndex(boldFace_->file.c_str(), pixelSize, boldFace_->index);
        realBold = f != nullptr;
        if (!f) {  // said once: the face is dropped
            log_.warning("the bold font " + boldFace_->file.string() + " cannot be opened (" + TTF_GetError() +
                         "); bold text is drawn heavier instead");
            boldFace_.reset();
        }
    }
    if (!f) f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!f) return nullptr;
    // A face that is already bold must not get the bold style on top, or its strokes would be
    // thickened twice.
    TTF_SetFontStyle(f, (bold && !realBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

// Returns a surface the caller must free, or null for empty text or a failure. White pieces take
// their colour later from the texture's colour modulation.
SDL_Surface* SdlTextCache::renderSegment(const std::string& text, const TextRun& run, int pixelSize, bool white) {
    TTF_Font* f = font(pixelSize, run.bold, run.italic);
    if (!f || text.empty()) return nullptr;
    const SDL_Color c = white ? SDL_Color{255, 255, 255, 255}
                              : SDL_Color{channel(run.color.r), channel(run.color.g), channel(run.color.b), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
    if (!s) return nullptr;
    if (!white && run.color.a < 1.0f) {
        // A run's own alpha (<color=#RRGGBBAA>) is baked into its pixels.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return nullptr;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are found through the pitch, since a row may be padded beyond its pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                // Scales the glyph's own coverage, so smooth edges stay smooth: at a run alpha of
                // 0.5 a pixel of 200 becomes 100.
                const Uint32 a = static_cast<Uint32>(std::lround(((row[x] >> 24) & 0xff) * run.color.a));
                row[x] = (row[x] & 0x00ffffff) | (a << 24);
            }
        }
        SDL_UnlockSurface(argb);
        s = argb;
    }
    return s;
}

void SdlTextCache::render(const Text& text, const Key& key, Entry& entry) {
    ++renders_;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    // The key is stored before anything can fail. A label that cannot be rendered then keeps an
    // empty entry and is not tried again until its key changes.
    entry = Entry{key};
    // Runs carry the tags' colours with the label's own alpha taken out: the label's
    // alpha is applied when drawing.
    const glm::vec4 base(text.color().r, text.color().g, text.color().b, 1.0f);
    const std::vector<TextRun> runs =
        key.rich ? parseRichText(text.text(), base, key.bold) : std::vector<TextRun>{TextRun{text.text(), base, key.bold}};
    entry.blank = runs.empty();
    if (entry.blank) return;
    // Decides how the pieces are made: one colour means white pieces tinted at draw time, so a
    // colour tween needs no new picture.
    entry.singleColor = allOneColor(runs);

    // The layout asks for widths through this, with the same fonts the pieces are drawn in. The
    // view is copied because SDL_ttf needs a terminated string. A failure measures as 0.
    const MeasureText measure = [&](std::string_view s, const TextRun& run) -> float {
        TTF_Font* f = font(key.pixelSize, run.bold, run.italic);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    const TextLayout layout =
        layoutText(runs, static_cast<float>(key.boxWidth), static_cast<TextAlignment>(key.alignment), measure);
    TTF_Font* regular = font(key.pixelSize, key.bold, false);
    if (!regular) return;
    // One line height serves the whole label, so bold or italic runs do not shift the lines.
    const int lineSkip = TTF_FontLineSkip(regular);
    // A segment drawn whole can come out a few pixels wider than its words measured one
    // by one, so the canvas takes the width of what was drawn.
    struct Drawn {
        SDL_Surface* piece;
        SDL_Rect at;
    };
    std::vector<Drawn> drawn;
    int width = std::max(1, static_cast<int>(std::ceil(layout.width)) + 2);
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        for (const LaidSegment& seg : layout.lines[l].segments) {
            SDL_Surface* piece = renderSegment(seg.text, runs[seg.run], key.pixelSize, entry.singleColor);
            if (!piece) continue;
            const SDL_Rect at{static_cast<int>(std::lround(seg.x)), static_cast<int>(l) * lineSkip, piece->w, piece->h};
            width = std::max(width, at.x + at.w);
            drawn.push_back({piece, at});
        }
    }
    const int height = std::max(1, lineSkip * static_cast<int>(layout.lines.size()));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) SDL_FillRect(canvas, nullptr, 0);
    // Runs even without a canvas, because the pieces have to be freed either way.
    for (Drawn& d : drawn) {
        // Segments do not overlap, so copying (not blending) keeps the glyphs' own
        // alpha instead of darkening their edges against the empty canvas.
        SDL_SetSurfaceBlendMode(d.piece, SDL_BLENDMODE_NONE);
        if (canvas) SDL_BlitSurface(d.piece, nullptr, canvas, &d.at);
        SDL_FreeSurface(d.piece);
    }
    if (!canvas) return;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    entry.width = width;
    entry.height = height;
    SDL_FreeSurface(canvas);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
}

void SdlTextCache::draw(const DrawLabel& label) {
    const Text& text = *label.text;
    // Keeps the size valid for SDL_ttf; rounding also lets sizes such as 23.8 and 24.2 share one
    // picture.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(label.pixelSize)), 1, kMaxPixelSize);
    const int boxWidth = text.wrap() ? std::max(1, static_cast<int>(std::lround(label.box.size().x))) : 0;
    const glm::vec3 rgb(text.color());

    // A new entry has a default key, which could equal an empty label's, so fresh forces the first
    // render.
    auto [it, fresh] = entries_.try_emplace(&text);
    Entry& entry = it->second;
    // Compared field by field, so an unchanged label costs no copy. Only labels with
    // several colours have their colours baked in.
    const Key& k = entry.key;
    // The base colour counts only where it is baked in. The label's alpha is not compared at all,
    // so fading even a many-coloured label reuses its picture.
    const bool same = !fresh && k.text == text.text() && k.pixelSize == pixelSize && k.boxWidth == boxWidth &&
                      k.alignment == static_cast<int>(text.alignment()) && k.rich == text.richText() &&
                      k.bold == text.bold() && (entry.singleColor || k.baseColor == rgb);
    if (!same)
        render(text, Key{text.text(), pixelSize, boxWidth, static_cast<int>(text.alignment()), text.richText(), text.bold(), rgb},
               entry);
    entry.lastFrame = frame_;
    if (entry.blank) return;
    if (!entry.texture) {
        if (!warned_) log_.warning("A label could not be drawn: " + std::string(TTF_GetError()));
        warned_ = true;
        return;
    }

    // A many-coloured picture already holds its colours, so it is multiplied by white and takes
    // just the label's alpha.
    const glm::vec4 tint = label.tint * (entry.singleColor ? text.color() : glm::vec4(1.0f, 1.0f, 1.0f, text.color().a));
    SDL_SetTextureColorMod(entry.texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(entry.texture, channel(tint.a));
    const glm::vec2 size(entry.width, entry.height);
    // Free space, shared out by alignment: a box 200 wide with text 80 wide leaves 120, and a
    // factor of 0.5 moves the text 60 in. Text larger than its box makes this negative and sticks
    // out.
    const glm::vec2 room = label.box.size() - size;
    // Whole pixels keep the glyphs sharp, as the picture is copied at its own size.
    const glm::vec2 at = glm::round(label.box.min + room * glm::vec2(horizontalFactor(text.alignment()),
                                                                      verticalFactor(text.alignment())));
    const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), entry.width, entry.height};
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &dst);
}

void SdlTextCache::endFrame() {
    // A label last drawn in frame 10 is still kept at the end of frame 130 and freed at the end of
    // frame 131.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A label hidden for a moment keeps its picture; the entry's key decides
        // whether a picture still fits, so a new label at a freed address is safe.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace fg
