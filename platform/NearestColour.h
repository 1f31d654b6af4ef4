// For the platform's own code: the colour a pixel format shows nearest to a colour. SDL's own
// conversions to RGB565 (SDL_MapRGB, its copies between formats) drop each channel's low bits,
// which shows many colours a level off the nearest, so every colour and picture that goes to
// 16 bits goes through here.
#pragma once

#include "platform/Colour.h"

#include <SDL.h>

#include <cstdint>

namespace pokorina {

// The level of a channel with `levels` + 1 levels whose shown value is nearest to `value` (where
// two are as near, the lower). A level stands for level * 255 / levels, which is nearest to the
// value rounded to a whole level; SDL shows that rounded down to a whole value, which makes the
// level above nearer for a few values (37, 111 and 185 at 5 bits).
constexpr unsigned NearestLevel(unsigned value, unsigned levels) {
    const unsigned level = (value * levels + 127) / 255;
    const unsigned shown = level * 255 / levels;
    if (level < levels && value > shown && (level + 1) * 255 / levels - value < value - shown) {
        return level + 1;
    }
    return level;
}

// the RGB565 value nearest a colour: each channel at its nearest 5- or 6-bit level
constexpr std::uint16_t NearestRgb565(Rgb colour) {
    return static_cast<std::uint16_t>(NearestLevel(colour.red, 31) << 11u |
                                      NearestLevel(colour.green, 63) << 5u |
                                      NearestLevel(colour.blue, 31));
}

// The stored value of a colour in a pixel format, the nearest colour it shows: at 16 bits
// NearestRgb565, at 8 bits the nearest palette entry (as SDL finds it), above that the colour.
Uint32 NearestStoredValue(const SDL_PixelFormat& format, Rgb colour);

// Copy `from` of `source`, a picture in any format, to `to` on an RGB565 surface, each pixel
// as its nearest colour, clipped to both surfaces as SDL_BlitSurface clips. keyed: the pixels
// whose nearest colour is that of the source's colour key are left out.
void CopyToNearestRgb565(SDL_Surface& source, SDL_Rect from, SDL_Surface& destination, SDL_Rect to,
                         bool keyed);

} // namespace pokorina
