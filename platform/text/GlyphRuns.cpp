/*
 * Turns a rendered text into horizontal runs of glyph pixels, which can then be drawn in any
 * stored value without the rendered surface. Draw writes the pixels directly when the whole text
 * cell lies inside the clip rectangle, and otherwise cuts each run and leaves the writing to SDL.
 * The direct path keeps byte offsets from one draw to the next, so even a const draw changes the
 * object.
 */
#include "platform/text/GlyphRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace pokorina {

GlyphRuns::GlyphRuns(SDL_Surface& rendered) : width_(rendered.w), height_(rendered.h) {
    Uint32 key = 0;
    SDL_GetColorKey(&rendered, &key);
    for (int row = 0; row < rendered.h; ++row) {
        const auto* pixels = static_cast<const Uint8*>(rendered.pixels) + row * rendered.pitch;
        int x = 0;
        // With key 0, a row of 0 1 1 0 1 gives two runs: left 1, length 2 and left 4, length 1. A
        // blank row adds none.
        while (x < rendered.w) {
            if (pixels[x] == key) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < rendered.w && pixels[x] != key) {
                ++x;
            }
            runs_.push_back({row, left, x - left});
        }
    }
}

// The runs of a text wholly inside the clip rectangle: no clipping per run.
template <class Pixel>
void GlyphRuns::DrawWhole(SDL_Surface& target, int x, int y, Pixel value) const {
    const std::ptrdiff_t pitch = target.pitch;
    // Offsets depend only on the target's pitch and pixel size, not on the position, so they are
    // worked out again only when one of these changes. At pitch 200 and 2 bytes per pixel, a run
    // at row 2, left 3 starts at byte 406.
    if (placedPitch_ != pitch || placedPixelSize_ != sizeof(Pixel)) {
        placed_.clear();
        for (const Run& run : runs_) {
            placed_.push_back(
                {run.row * pitch + run.left * static_cast<std::ptrdiff_t>(sizeof(Pixel)),
                 run.length});
        }
        placedPitch_ = pitch;
        placedPixelSize_ = sizeof(Pixel);
    }
    auto* corner = static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * pitch +
                   static_cast<std::ptrdiff_t>(x) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
    for (const PlacedRun& run : placed_) {
        auto* at = reinterpret_cast<Pixel*>(corner + run.offset);
        for (int i = 0; i < run.length; ++i) {
            at[i] = value;
        }
    }
}

// Any other placement: each run cut to the clip rectangle, in wide arithmetic, as a text may be
// placed anywhere; SDL's own fill writes the pixels.
void GlyphRuns::DrawClipped(SDL_Surface& target, int x, int y, std::uint32_t value) const {
    const SDL_Rect& clip = target.clip_rect;
    for (const Run& run : runs_) {
        const std::int64_t row = std::int64_t{y} + run.row;
        if (row < clip.y || row >= std::int64_t{clip.y} + clip.h) {
            continue;
        }
        const std::int64_t start = std::int64_t{x} + run.left;
        // With the clip starting at 0, a run of 5 that starts at -2 keeps pixels 0 to 2; a run
        // wholly outside gives left >= right and is skipped.
        const std::int64_t left = std::max<std::int64_t>(start, clip.x);
        const std::int64_t right =
            std::min<std::int64_t>(start + run.length, std::int64_t{clip.x} + clip.w);
        if (left < right) {
            SDL_Rect part{static_cast<int>(left), static_cast<int>(row),
                          static_cast<int>(right - left), 1};
            SDL_FillRect(&target, &part, value);
        }
    }
}

void GlyphRuns::Draw(SDL_Surface& target, int x, int y, std::uint32_t value) const {
    const SDL_Rect& clip = target.clip_rect;
    // The sums are made in 64 bits so that a position near the int limit cannot wrap round and
    // pass as inside.
    const bool whole = x >= clip.x && y >= clip.y &&
                       std::int64_t{x} + width_ <= std::int64_t{clip.x} + clip.w &&
                       std::int64_t{y} + height_ <= std::int64_t{clip.y} + clip.h;
    if (!whole) {
        DrawClipped(target, x, y, value);
        return;
    }
    switch (target.format->BytesPerPixel) {
    case 1:
        DrawWhole(target, x, y, static_cast<Uint8>(value));
        break;
    case 2:
        DrawWhole(target, x, y, static_cast<Uint16>(value));
        break;
    case 4:
        DrawWhole(target, x, y, static_cast<Uint32>(value));
        break;
    // Pixels of 3 bytes have no integer type to store at once, so SDL's fill writes them.
    default:
        DrawClipped(target, x, y, value);
        break;
    }
}

} // namespace pokorina
