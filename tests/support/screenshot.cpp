/*
 * Loads an image into one fixed 32-bit pixel layout and answers questions about its colours. Pixel
 * reads go through at(), near() compares them with a wanted colour, and count() and distinctness()
 * loop over near(). A failed load leaves the surface null, so test the picture before reading it.
 */
#include "support/screenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace fg::test {

int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

Picture::Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }
}

Rgb Picture::at(int x, int y) const {
    // pitch is the row length in bytes, padding included, so the step happens before the cast to
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    return hex(row[x] & 0xffffff);
}

int Picture::count(Box b, Rgb c, int tolerance) const {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += near(x, y, c, tolerance) ? 1 : 0;
    return n;
}

double Picture::distinctness(Box b, Rgb ink, int tolerance, int cells) const {
    // Starts inverted: a box without ink keeps right < left, the width comes out non-positive and
    // the result is 0.
    int left = b.x1, right = b.x0 - 1;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            if (near(x, y, ink, tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Rounds down: ink 103 pixels wide in 4 cells gives 25, leaving the last 3 columns out.
    const int width = (right - left + 1) / cells;
    if (width <= 0) return 0.0;
    double least = 1.0;
    for (int i = 0; i < cells; ++i)
        for (int j = i + 1; j < cells; ++j) {
            int differ = 0, inked = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int dx = 0; dx < width; ++dx) {
                    const bool a = near(left + i * width + dx, y, ink, tolerance);
                    const bool c = near(left + j * width + dx, y, ink, tolerance);
                    differ += a != c;
                    inked += a || c;
                }
            least = std::min(least, inked ? static_cast<double>(differ) / inked : 0.0);
        }
    return least;
}

}  // namespace fg::test
