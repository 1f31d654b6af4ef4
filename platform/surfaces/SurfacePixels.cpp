#include "platform/surfaces/SurfacePixels.h"

#include <cstring>

namespace pokorina {

void FillStoredValue(SDL_Surface& surface, const SDL_Rect* area, Uint32 value) {
    if (surface.pixels == nullptr) {
        return;
    }
    if (surface.format->BytesPerPixel != 1) {
        SDL_FillRect(&surface, area, value);
        return;
    }
    SDL_Rect filled = surface.clip_rect;
    if (area != nullptr && SDL_IntersectRect(area, &surface.clip_rect, &filled) == SDL_FALSE) {
        return;
    }
    auto* row = static_cast<Uint8*>(surface.pixels) + filled.y * surface.pitch + filled.x;
    const auto fill = static_cast<int>(value & 0xFFu);
    if (filled.w == surface.w && filled.h > 0) {
        // Whole rows are one span of bytes (with the padding between them): one byte fill.
        std::memset(row, fill, static_cast<std::size_t>((filled.h - 1) * surface.pitch + filled.w));
        return;
    }
    for (int y = 0; y < filled.h; ++y, row += surface.pitch) {
        std::memset(row, fill, static_cast<std::size_t>(filled.w));
    }
}

} // namespace pokorina
