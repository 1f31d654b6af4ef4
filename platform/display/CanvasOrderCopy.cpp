#include "platform/display/CanvasOrderCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pokorina {

bool CopiesInCanvasOrder(const SDL_Surface* picture, const SDL_Surface* screen) {
    return picture->format->format == SDL_PIXELFORMAT_RGB888 &&
           screen->format->format == SDL_PIXELFORMAT_BGR888;
}

namespace {

// Two pixels at a time: their red and blue swapped, their fourth bytes opaque.
std::uint64_t InCanvasOrder(std::uint64_t pixels) {
    constexpr std::uint64_t green = 0x0000FF000000FF00u;
    constexpr std::uint64_t low = 0x000000FF000000FFu;
    constexpr std::uint64_t opaque = 0xFF000000FF000000u;
    return opaque | (pixels & green) | ((pixels >> 16) & low) | ((pixels & low) << 16);
}

} // namespace

std::optional<Rect> CopyChangesInCanvasOrder(const SDL_Surface* picture, SDL_Surface* screen, int x,
                                             int y) {
    int top = picture->h;
    int bottom = -1;
    int left = picture->w;
    int right = -1;
    const int pairs = picture->w / 2;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from = static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch;
        auto* to = static_cast<std::uint8_t*>(screen->pixels) + (y + row) * screen->pitch + x * 4;
        int first = -1;
        int last = -1;
        // Every pair is written, changed or not: a store costs less than a branch on it.
        for (int pair = 0; pair < pairs; ++pair) {
            std::uint64_t pixels = 0;
            std::uint64_t shown = 0;
            std::memcpy(&pixels, from + pair * 8, 8);
            std::memcpy(&shown, to + pair * 8, 8);
            const std::uint64_t now = InCanvasOrder(pixels);
            std::memcpy(to + pair * 8, &now, 8);
            const std::uint64_t changed = now ^ shown;
            if (changed != 0) {
                // the first pixel of a pair lies in its lower half
                const bool firstOfPair = (changed & 0xFFFFFFFFu) != 0;
                const bool secondOfPair = (changed >> 32) != 0;
                if (first < 0) {
                    first = 2 * pair + (firstOfPair ? 0 : 1);
                }
                last = 2 * pair + (secondOfPair ? 1 : 0);
            }
        }
        if (picture->w % 2 != 0) {
            const int column = picture->w - 1;
            std::uint32_t pixel = 0;
            std::uint32_t shown = 0;
            std::memcpy(&pixel, from + column * 4, 4);
            std::memcpy(&shown, to + column * 4, 4);
            const auto now = static_cast<std::uint32_t>(InCanvasOrder(pixel));
            std::memcpy(to + column * 4, &now, 4);
            if (now != shown) {
                first = first < 0 ? column : first;
                last = column;
            }
        }
        if (first >= 0) {
            top = std::min(top, row);
            bottom = row;
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    if (bottom < 0) {
        return std::nullopt;
    }
    return Rect{x + left, y + top, right - left + 1, bottom - top + 1};
}

} // namespace pokorina
