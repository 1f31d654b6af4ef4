#include "platform/display/CanvasOrderCopy.h"

#include <algorithm>
#include <cstdint>

namespace pokorina {

bool CopiesInCanvasOrder(const SDL_Surface* picture, const SDL_Surface* screen) {
    return picture->format->format == SDL_PIXELFORMAT_RGB888 &&
           screen->format->format == SDL_PIXELFORMAT_BGR888;
}

std::optional<Rect> CopyChangesInCanvasOrder(const SDL_Surface* picture, SDL_Surface* screen, int x,
                                             int y) {
    int top = picture->h;
    int bottom = -1;
    int left = picture->w;
    int right = -1;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screen->pixels) +
                                                    (y + row) * screen->pitch) +
                   x;
        int first = -1;
        int last = -1;
        for (int column = 0; column < picture->w; ++column) {
            const std::uint32_t pixel = from[column];
            const std::uint32_t shown = 0xFF000000u | (pixel & 0x0000FF00u) |
                                        ((pixel >> 16) & 0x000000FFu) |
                                        ((pixel & 0x000000FFu) << 16);
            if (to[column] != shown) {
                to[column] = shown;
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
