#include "platform/text/GlyphRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace pokorina {

GlyphRuns::GlyphRuns(SDL_Surface& rendered) : width_(rendered.w), height_(rendered.h) {
    Uint32 key = 0;
    SDL_GetColorKey(&rendered, &key);
    for (int row = 0; row < rendered.h; ++row) {
        rowStarts_.push_back(runs_.size());
        const auto* pixels = static_cast<const Uint8*>(rendered.pixels) + row * rendered.pitch;
        int end = 0; // of the previous run
        int x = 0;
        while (x < rendered.w) {
            if (pixels[x] == key) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < rendered.w && pixels[x] != key) {
                ++x;
            }
            runs_.push_back({left - end, x - left});
            end = x;
        }
    }
    rowStarts_.push_back(runs_.size());
}

// The runs of a text wholly inside the clip rectangle: no clipping per run.
template <class Pixel>
void GlyphRuns::DrawWhole(SDL_Surface& target, int x, int y, Pixel value) const {
    auto* row = static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch +
                static_cast<std::ptrdiff_t>(x) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
    const Run* run = runs_.data();
    for (int r = 0; r < height_; ++r, row += target.pitch) {
        auto* at = reinterpret_cast<Pixel*>(row);
        for (const Run* end = runs_.data() + rowStarts_[r + 1]; run != end; ++run) {
            at += run->gap;
            for (int i = 0; i < run->length; ++i) {
                at[i] = value;
            }
            at += run->length;
        }
    }
}

// Any other placement: each run cut to the clip rectangle, in wide arithmetic, as a text may be
// placed anywhere; SDL's own fill writes the pixels.
void GlyphRuns::DrawClipped(SDL_Surface& target, int x, int y, std::uint32_t value) const {
    const SDL_Rect& clip = target.clip_rect;
    for (int r = 0; r < height_; ++r) {
        const std::int64_t row = std::int64_t{y} + r;
        if (row < clip.y || row >= std::int64_t{clip.y} + clip.h) {
            continue;
        }
        std::int64_t start = x;
        for (std::size_t i = rowStarts_[r]; i < rowStarts_[r + 1]; ++i) {
            start += runs_[i].gap;
            const std::int64_t left = std::max<std::int64_t>(start, clip.x);
            const std::int64_t right =
                std::min<std::int64_t>(start + runs_[i].length, std::int64_t{clip.x} + clip.w);
            start += runs_[i].length;
            if (left < right) {
                SDL_Rect part{static_cast<int>(left), static_cast<int>(row),
                              static_cast<int>(right - left), 1};
                SDL_FillRect(&target, &part, value);
            }
        }
    }
}

void GlyphRuns::Draw(SDL_Surface& target, int x, int y, std::uint32_t value) const {
    const SDL_Rect& clip = target.clip_rect;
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
    default:
        DrawClipped(target, x, y, value);
        break;
    }
}

} // namespace pokorina
