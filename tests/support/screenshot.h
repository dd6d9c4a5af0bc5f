#pragma once
// Reading back a screenshot the game wrote: pixel colours, counts of a colour in a box,
// and a measure that tells drawn text from repeated missing-glyph boxes.
#include <SDL.h>

#include <filesystem>
#include <memory>

namespace fg::test {

struct Rgb {
    int r, g, b;
};
constexpr Rgb hex(unsigned v) {
    return {static_cast<int>(v >> 16) & 255, static_cast<int>(v >> 8) & 255, static_cast<int>(v) & 255};
}
// The largest difference of one channel.
int distance(Rgb a, Rgb b);

// A box of screen pixels, origin top-left, max exclusive.
struct Box {
    int x0, y0, x1, y1;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file);
    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const;
    bool near(int x, int y, Rgb c, int tolerance) const { return distance(at(x, y), c) <= tolerance; }
    // Pixels of the box within `tolerance` of a colour.
    int count(Box b, Rgb c, int tolerance) const;

    // The text of a one-line label in `box`, drawn in colour `ink`, cut into `cells` equal
    // columns across its width: the smallest share of pixels that differ between two
    // columns. Distinct characters give a large share; one missing-glyph box repeated
    // gives nearly none.
    double distinctness(Box b, Rgb ink, int tolerance, int cells) const;

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
};

}  // namespace fg::test
