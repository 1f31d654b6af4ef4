#include "platform/display/WholePixelEnlarger.h"

#include <cstdint>
#include <cstring>

namespace pokorina {

void EnlargeWholePixels(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor) {
    const bool sameFormat =
        picture->format->format == screen->format->format && picture->format->BytesPerPixel == 4;
    if (!sameFormat) {
        SDL_Rect to{x, y, picture->w * factor, picture->h * factor};
        if (factor == 1) {
            SDL_BlitSurface(picture, nullptr, screen, &to);
        } else {
            SDL_BlitScaled(picture, nullptr, screen, &to);
        }
        return;
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_LockSurface(screen);
    }
    const auto rowBytes = static_cast<std::size_t>(picture->w) * factor * 4;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch);
        auto* first = static_cast<std::uint8_t*>(screen->pixels) +
                      (y + row * factor) * screen->pitch + static_cast<std::ptrdiff_t>(x) * 4;
        if (factor == 1) {
            std::memcpy(first, from, rowBytes);
            continue;
        }
        auto* to = reinterpret_cast<std::uint32_t*>(first);
        for (int column = 0; column < picture->w; ++column) {
            const std::uint32_t pixel = from[column];
            for (int repeat = 0; repeat < factor; ++repeat) {
                *to++ = pixel;
            }
        }
        // The other rows of the block are copies of the first.
        for (int repeat = 1; repeat < factor; ++repeat) {
            std::memcpy(first + repeat * screen->pitch, first, rowBytes);
        }
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

} // namespace pokorina
