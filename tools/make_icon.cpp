// Draws an SVG picture into a square PNG of the given size, through SDL2_image's SVG
// reader: the browser build's app icons come from web/icon.svg this way.
//
//   make_icon web/icon.svg 192 web/icon-192.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: make_icon IN.svg SIZE(16..4096) OUT.png\n");
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "make_icon: %s cannot be read as SVG: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "make_icon: %s cannot be written: %s\n", argv[3], SDL_GetError());
        return 1;
    }
    return 0;
}
