// Choosing the full-screen display mode from the modes a screen offers.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace pokorina {

struct ScreenMode {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;

    bool operator==(const ScreenMode&) const = default;
};

// The mode to set for an asked mode: the exact one if offered; otherwise the first offered mode,
// in the order of width, then height, then depth, that has the asked depth and is at least as
// wide and as high, one with the asked width-to-height ratio preferred; none when no mode fits.
std::optional<ScreenMode> ChooseFullScreenMode(std::span<const ScreenMode> offered,
                                               ScreenMode asked);

// the modes a screen offers: each of its resolutions at 8, 16 and 32 bits per pixel
std::vector<ScreenMode> OfferedScreenModes(int displayIndex);

} // namespace pokorina
