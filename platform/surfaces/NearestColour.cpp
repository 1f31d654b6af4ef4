#include "platform/surfaces/NearestColour.h"

namespace pokorina {

Uint32 NearestStoredValue(const SDL_PixelFormat& format, Rgb colour) {
    if (format.format == SDL_PIXELFORMAT_RGB565) {
        return NearestRgb565(colour);
    }
    return SDL_MapRGB(&format, colour.red, colour.green, colour.blue);
}

void CopyToNearestRgb565(SDL_Surface& source, SDL_Rect from, SDL_Surface& destination, SDL_Rect to,
                         bool keyed) {
    // Only the part of `from` inside the source is copied, `to` moved with it.
    const SDL_Rect bounds{0, 0, source.w, source.h};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&from, &bounds, &inside) == SDL_FALSE) {
        return;
    }
    to.x += inside.x - from.x;
    to.y += inside.y - from.y;
    // The part at 8 bits a channel first, which holds every format's colours exactly; then each
    // pixel at its nearest RGB565 colour; then a plain copy of the same format, which clips.
    SDL_Surface* wide =
        SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* nearest =
        SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 16, SDL_PIXELFORMAT_RGB565);
    if (wide != nullptr && nearest != nullptr) {
        Uint32 key = 0;
        const bool sourceKeyed = SDL_GetColorKey(&source, &key) == 0;
        if (sourceKeyed) {
            SDL_SetColorKey(&source, SDL_FALSE, key);
        }
        SDL_BlitSurface(&source, &inside, wide, nullptr);
        if (sourceKeyed) {
            SDL_SetColorKey(&source, SDL_TRUE, key);
        }
        for (int y = 0; y < inside.h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(wide->pixels) + y * wide->pitch);
            auto* out = reinterpret_cast<Uint16*>(static_cast<Uint8*>(nearest->pixels) +
                                                  y * nearest->pitch);
            for (int x = 0; x < inside.w; ++x) {
                out[x] = NearestRgb565({static_cast<std::uint8_t>(in[x] >> 16u),
                                        static_cast<std::uint8_t>(in[x] >> 8u),
                                        static_cast<std::uint8_t>(in[x])});
            }
        }
        if (keyed && sourceKeyed) {
            Rgb keyColour;
            SDL_GetRGB(key, source.format, &keyColour.red, &keyColour.green, &keyColour.blue);
            SDL_SetColorKey(nearest, SDL_TRUE, NearestRgb565(keyColour));
        }
        SDL_BlitSurface(nearest, nullptr, &destination, &to);
    }
    SDL_FreeSurface(wide);
    SDL_FreeSurface(nearest);
}

} // namespace pokorina
