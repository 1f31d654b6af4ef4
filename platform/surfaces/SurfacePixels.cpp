#include "platform/surfaces/SurfacePixels.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace pokorina {

namespace {

// Fill `bytes` bytes of whole pixels from `at` with a stored value repeated over 32 bits (the
// same in every byte at 8 bits, in both halves at 16): the pixels before the first 4-byte
// boundary and after the last one by themselves, the 32-bit units between by the C library's
// wide fill. That fill stores whole vectors through the cache, where SDL's own fill streams
// around it; what a fill writes is read again at once (the texts drawn over it, the present),
// and it takes about half the time of SDL's fill at 16 and 32 bits and the byte fill's at 8.
void FillBytes(Uint8* at, std::size_t bytes, std::size_t bytesPerPixel, Uint32 repeated) {
    while (bytes > 0 && reinterpret_cast<std::uintptr_t>(at) % sizeof repeated != 0) {
        std::memcpy(at, &repeated, bytesPerPixel);
        at += bytesPerPixel;
        bytes -= bytesPerPixel;
    }
    const std::size_t units = bytes / sizeof repeated;
    if constexpr (sizeof(wchar_t) == sizeof repeated) {
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(repeated), units);
    } else {
        for (std::size_t unit = 0; unit < units; ++unit) {
            std::memcpy(at + unit * sizeof repeated, &repeated, sizeof repeated);
        }
    }
    std::memcpy(at + units * sizeof repeated, &repeated, bytes % sizeof repeated);
}

} // namespace

void FillStoredValue(SDL_Surface& surface, const SDL_Rect* area, Uint32 value) {
    if (surface.pixels == nullptr) {
        return;
    }
    const int bytesPerPixel = surface.format->BytesPerPixel;
    if (bytesPerPixel == 3) {
        SDL_FillRect(&surface, area, value);
        return;
    }
    SDL_Rect filled = surface.clip_rect;
    if (area != nullptr && SDL_IntersectRect(area, &surface.clip_rect, &filled) == SDL_FALSE) {
        return;
    }
    if (filled.w <= 0 || filled.h <= 0) {
        return;
    }
    const Uint32 repeated = bytesPerPixel == 1   ? (value & 0xFFu) * 0x01010101u
                            : bytesPerPixel == 2 ? (value & 0xFFFFu) * 0x00010001u
                                                 : value;
    auto* row =
        static_cast<Uint8*>(surface.pixels) + filled.y * surface.pitch + filled.x * bytesPerPixel;
    const auto rowBytes =
        static_cast<std::size_t>(filled.w) * static_cast<std::size_t>(bytesPerPixel);
    if (filled.w == surface.w) {
        // Whole rows are one span of bytes (with the padding between them): one fill.
        FillBytes(row,
                  static_cast<std::size_t>(filled.h - 1) * static_cast<std::size_t>(surface.pitch) +
                      rowBytes,
                  static_cast<std::size_t>(bytesPerPixel), repeated);
        return;
    }
    for (int y = 0; y < filled.h; ++y, row += surface.pitch) {
        FillBytes(row, rowBytes, static_cast<std::size_t>(bytesPerPixel), repeated);
    }
}

} // namespace pokorina
