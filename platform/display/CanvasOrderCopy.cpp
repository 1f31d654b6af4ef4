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
[[gnu::always_inline]] inline std::uint64_t InCanvasOrder(std::uint64_t pixels) {
    constexpr std::uint64_t green = 0x0000FF000000FF00u;
    constexpr std::uint64_t low = 0x000000FF000000FFu;
    constexpr std::uint64_t opaque = 0xFF000000FF000000u;
    return opaque | (pixels & green) | ((pixels >> 16) & low) | ((pixels & low) << 16);
}

// the pair of pixels at `at` (bytes) of a row
[[gnu::always_inline]] inline std::uint64_t PairAt(const std::uint8_t* row, int at) {
    std::uint64_t pixels = 0;
    std::memcpy(&pixels, row + at, 8);
    return pixels;
}

// the last pixel of a row of an odd width, as the lower half of a pair whose upper half is 0
[[gnu::always_inline]] inline std::uint64_t LastAlone(const std::uint8_t* row, int width) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + (width - 1) * 4, 4);
    return pixel;
}

} // namespace

std::optional<Rect> CopyChangesInCanvasOrder(const SDL_Surface* picture, SDL_Surface* screen, int x,
                                             int y) {
    int top = picture->h;
    int bottom = -1;
    int left = picture->w;
    int right = -1;
    const int width = picture->w;
    const int pairs = width / 2;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from = static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch;
        auto* to = static_cast<std::uint8_t*>(screen->pixels) + (y + row) * screen->pitch + x * 4;
        // The row is compared from the left up to its first change and from the right down to
        // its last; only what lies between them is written. Most rows, and most of a row, are
        // unchanged from one frame to the next.
        int first = 0;
        while (first < pairs && InCanvasOrder(PairAt(from, first * 8)) == PairAt(to, first * 8)) {
            ++first;
        }
        int end = pairs;
        const bool odd = width % 2 != 0;
        const bool lastChanged =
            odd && static_cast<std::uint32_t>(InCanvasOrder(LastAlone(from, width))) !=
                       static_cast<std::uint32_t>(LastAlone(to, width));
        if (first == pairs && !lastChanged) {
            continue;
        }
        if (!lastChanged) {
            while (InCanvasOrder(PairAt(from, (end - 1) * 8)) == PairAt(to, (end - 1) * 8)) {
                --end;
            }
        }
        // the changed pixels within the first and the last changed pairs
        int firstPixel = 2 * first;
        if (first < pairs && static_cast<std::uint32_t>(InCanvasOrder(PairAt(from, first * 8))) ==
                                 static_cast<std::uint32_t>(PairAt(to, first * 8))) {
            ++firstPixel;
        }
        int lastPixel = lastChanged ? width - 1 : 2 * end - 1;
        if (!lastChanged && (InCanvasOrder(PairAt(from, (end - 1) * 8)) >> 32) ==
                                (PairAt(to, (end - 1) * 8) >> 32)) {
            --lastPixel;
        }
        for (int pair = first; pair < end; ++pair) {
            const std::uint64_t now = InCanvasOrder(PairAt(from, pair * 8));
            std::memcpy(to + pair * 8, &now, 8);
        }
        if (lastChanged) {
            const auto now = static_cast<std::uint32_t>(InCanvasOrder(LastAlone(from, width)));
            std::memcpy(to + (width - 1) * 4, &now, 4);
        }
        top = std::min(top, row);
        bottom = row;
        left = std::min(left, firstPixel);
        right = std::max(right, lastPixel);
    }
    if (bottom < 0) {
        return std::nullopt;
    }
    return Rect{x + left, y + top, right - left + 1, bottom - top + 1};
}

} // namespace pokorina
