#include "platform/Surface.h"

#include "platform/PlatformError.h"
#include "platform/SdlAccess.h"
#include "platform/SurfacePixels.h"

#include <SDL.h>

#include <utility>

namespace pokorina {

namespace {

Uint32 SdlFormatOf(PixelDepth depth) {
    switch (depth) {
    case PixelDepth::Bits16:
        return SDL_PIXELFORMAT_RGB565;
    case PixelDepth::Bits8:
        return SDL_PIXELFORMAT_INDEX8;
    case PixelDepth::Bits32:
        break;
    }
    return SDL_PIXELFORMAT_RGB888; // XRGB8888
}

} // namespace

Surface Surface::Create(int width, int height, PixelDepth depth, const Palette* palette) {
    // The enum's value doubles as the bit count, so Bits16 passes 16 along with RGB565.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, static_cast<int>(depth),
                                                         SdlFormatOf(depth));
    if (pixels == nullptr) {
        throw PlatformError("サーフェース を作成できません");
    }
    if (depth == PixelDepth::Bits8 && palette != nullptr) {
        SDL_SetSurfacePalette(pixels, SdlAccess::ColoursOf(*palette));
    }
    // Copies must put the source's pixels unchanged, so blending is off; run-length encoding stays
    // off until SetColourKey turns it on.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceRLE(pixels, 0);
    return Surface(pixels);
}

Surface::~Surface() {
    SDL_FreeSurface(pixels_);
}

Surface::Surface(Surface&& other) noexcept : pixels_(std::exchange(other.pixels_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        SDL_FreeSurface(pixels_);
        pixels_ = std::exchange(other.pixels_, nullptr);
    }
    return *this;
}

int Surface::Width() const {
    return pixels_ != nullptr ? pixels_->w : 0;
}

int Surface::Height() const {
    return pixels_ != nullptr ? pixels_->h : 0;
}

PixelDepth Surface::Depth() const {
    if (pixels_ == nullptr) {
        return PixelDepth::Bits32;
    }
    switch (pixels_->format->BitsPerPixel) {
    case 8:
        return PixelDepth::Bits8;
    case 16:
        return PixelDepth::Bits16;
    default:
        return PixelDepth::Bits32;
    }
}

std::uint32_t Surface::MapColour(ColourValue colour) const {
    if (pixels_ == nullptr) {
        return 0;
    }
    const Rgb rgb = RgbOf(colour);
    return SDL_MapRGB(pixels_->format, rgb.red, rgb.green, rgb.blue);
}

void Surface::Fill(ColourValue colour) {
    if (pixels_ == nullptr) {
        return;
    }
    const Uint32 value = MapColour(colour);
    PixelAccess access(pixels_);
    if (access.Ready()) {
        FillStoredValue(*pixels_, nullptr, value);
    }
}

void Surface::FillRect(Rect area, ColourValue colour) {
    if (pixels_ == nullptr) {
        return;
    }
    const Uint32 value = MapColour(colour);
    PixelAccess access(pixels_);
    if (access.Ready()) {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        FillStoredValue(*pixels_, &rect, value);
    }
}

Rgb Surface::PixelAt(int x, int y) const {
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= pixels_->w || y >= pixels_->h) {
        return {};
    }
    PixelAccess access(pixels_);
    if (!access.Ready()) {
        return {};
    }
    const auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
    Uint32 value = 0;
    switch (pixels_->format->BytesPerPixel) {
    case 1:
        value = row[x];
        break;
    case 2:
        value = reinterpret_cast<const Uint16*>(row)[x];
        break;
    case 3:
        value = static_cast<Uint32>(row[x * 3]) | static_cast<Uint32>(row[x * 3 + 1]) << 8u |
                static_cast<Uint32>(row[x * 3 + 2]) << 16u;
        break;
    default:
        value = reinterpret_cast<const Uint32*>(row)[x];
        break;
    }
    Rgb rgb;
    SDL_GetRGB(value, pixels_->format, &rgb.red, &rgb.green, &rgb.blue);
    return rgb;
}

// Keyed surfaces are run-length encoded, so a keyed copy skips the transparent runs instead
// of testing every pixel. An encoded surface keeps its runs, not its pixels, until it is
// locked. That is safe because every way to a keyed surface's pixels decodes it first: Fill,
// FillRect and PixelAt lock it, and SDL decodes it itself for an unkeyed copy or a copy onto it.
// Those ways cost a decode and a new encoding; the game's keyed surfaces are its pictures, which
// the image list keys once loaded and from then on only copies keyed.
void Surface::SetColourKey(bool keyed, ColourValue key) {
    if (pixels_ != nullptr) {
        SDL_SetColorKey(pixels_, keyed ? SDL_TRUE : SDL_FALSE, MapColour(key));
        SDL_SetSurfaceRLE(pixels_, keyed ? 1 : 0);
    }
}

void Surface::CopyFrom(const Surface& source, Rect sourceRect, int x, int y, bool keyed) {
    if (pixels_ == nullptr || source.pixels_ == nullptr || sourceRect.width <= 0 ||
        sourceRect.height <= 0) {
        return;
    }
    SDL_Rect from{sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height};
    SDL_Rect to{x, y, sourceRect.width, sourceRect.height};
    const bool sourceKeyed = SDL_HasColorKey(source.pixels_) == SDL_TRUE;
    if (sourceKeyed && !keyed) {
        Uint32 key = 0;
        SDL_GetColorKey(source.pixels_, &key);
        SDL_SetColorKey(source.pixels_, SDL_FALSE, key);
        SDL_BlitSurface(source.pixels_, &from, pixels_, &to);
        SDL_SetColorKey(source.pixels_, SDL_TRUE, key);
        return;
    }
    SDL_BlitSurface(source.pixels_, &from, pixels_, &to);
}

} // namespace pokorina
