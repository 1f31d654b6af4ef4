// Colours as the game writes them: a colour value 0x00BBGGRR, red in the low byte.
#pragma once

#include <array>
#include <cstdint>

namespace pokorina {

using ColourValue = std::uint32_t;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// the 256 colours of an 8-bit palette, by index
using ColourTable = std::array<Rgb, 256>;

// the colour value of an RGB triple
constexpr ColourValue ColourOf(Rgb rgb) {
    return static_cast<ColourValue>(rgb.red) | static_cast<ColourValue>(rgb.green) << 8u |
           static_cast<ColourValue>(rgb.blue) << 16u;
}

// the RGB triple a colour value stands for (bits above blue are ignored)
constexpr Rgb RgbOf(ColourValue value) {
    return {static_cast<std::uint8_t>(value & 0xFFu),
            static_cast<std::uint8_t>((value >> 8u) & 0xFFu),
            static_cast<std::uint8_t>((value >> 16u) & 0xFFu)};
}

constexpr ColourValue clBlack = ColourOf({0, 0, 0});
constexpr ColourValue clWhite = ColourOf({255, 255, 255});
constexpr ColourValue clRed = ColourOf({255, 0, 0});
constexpr ColourValue clBlue = ColourOf({0, 0, 255});
constexpr ColourValue clPurple = ColourOf({128, 0, 128});
constexpr ColourValue clAqua = ColourOf({0, 255, 255});
constexpr ColourValue clYellow = ColourOf({255, 255, 0});
// the window-text colour of the desktop: a new text canvas starts with it
constexpr ColourValue clWindowText = clBlack;

} // namespace pokorina
