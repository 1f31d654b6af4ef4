// For the platform's own code: the colour a pixel format shows nearest to a colour. SDL's own
// conversions to RGB565 (SDL_MapRGB, its copies between formats) drop each channel's low bits,
// which shows many colours a level off the nearest, so every colour and picture that goes to
// 16 bits goes through here.
#pragma once

#include "platform/surfaces/Colour.h"

#include <SDL.h>

#include <array>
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

// For every 8-bit value, each channel's nearest level where RGB565 keeps it: worked out once,
// so that a picture's conversion costs a few loads a pixel.
struct Rgb565Levels {
    std::array<std::uint16_t, 256> red{};
    std::array<std::uint16_t, 256> green{};
    std::array<std::uint16_t, 256> blue{};
};

constexpr Rgb565Levels MakeRgb565Levels() {
    Rgb565Levels levels;
    for (unsigned value = 0; value < 256; ++value) {
        levels.red[value] = static_cast<std::uint16_t>(NearestLevel(value, 31) << 11u);
        levels.green[value] = static_cast<std::uint16_t>(NearestLevel(value, 63) << 5u);
        levels.blue[value] = static_cast<std::uint16_t>(NearestLevel(value, 31));
    }
    return levels;
}

inline constexpr Rgb565Levels NearestRgb565Levels = MakeRgb565Levels();

// the RGB565 value nearest a colour: each channel at its nearest 5- or 6-bit level
constexpr std::uint16_t NearestRgb565(Rgb colour) {
    return static_cast<std::uint16_t>(NearestRgb565Levels.red[colour.red] |
                                      NearestRgb565Levels.green[colour.green] |
                                      NearestRgb565Levels.blue[colour.blue]);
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
