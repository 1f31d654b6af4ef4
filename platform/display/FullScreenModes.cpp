/*
 * Lists a display's resolutions at three depths and picks from such a list the mode nearest to an
 * asked one. The choice falls from an exact match to the smallest larger mode of the same shape,
 * then to the smallest larger mode of whatever shape.
 */
#include "platform/display/FullScreenModes.h"

#include <SDL.h>

#include <algorithm>

namespace pokorina {

std::optional<ScreenMode> ChooseFullScreenMode(std::span<const ScreenMode> offered,
                                               ScreenMode asked) {
    if (std::find(offered.begin(), offered.end(), asked) != offered.end()) {
        return asked;
    }
    std::vector<ScreenMode> fitting;
    for (const ScreenMode& mode : offered) {
        if (mode.BitCount == asked.BitCount && mode.Width >= asked.Width &&
            mode.Height >= asked.Height) {
            fitting.push_back(mode);
        }
    }
    std::sort(fitting.begin(), fitting.end(), [](const ScreenMode& a, const ScreenMode& b) {
        if (a.Width != b.Width) {
            return a.Width < b.Width;
        }
        if (a.Height != b.Height) {
            return a.Height < b.Height;
        }
        return a.BitCount < b.BitCount;
    });
    // Cross-multiplying compares the ratios without rounding. For 640x480 asked, 720x480 sorts
    // before 800x600 but fails (345600 against 307200), while 800x600 passes with 384000 on both
    // sides.
    const auto sameRatio = [&](const ScreenMode& mode) {
        return static_cast<long long>(mode.Width) * asked.Height ==
               static_cast<long long>(mode.Height) * asked.Width;
    };
    if (auto found = std::find_if(fitting.begin(), fitting.end(), sameRatio);
        found != fitting.end()) {
        return *found;
    }
    if (!fitting.empty()) {
        return fitting.front();
    }
    return std::nullopt;
}

std::vector<ScreenMode> OfferedScreenModes(int displayIndex) {
    std::vector<ScreenMode> modes;
    // A negative count, SDL's sign of an error, skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(displayIndex, i, &mode) != 0) {
            continue;
        }
        for (int bits : {8, 16, 32}) {
            const ScreenMode offered{mode.w, mode.h, bits};
            // SDL lists a resolution once per refresh rate, so repeats are dropped here.
            if (std::find(modes.begin(), modes.end(), offered) == modes.end()) {
                modes.push_back(offered);
            }
        }
    }
    return modes;
}

} // namespace pokorina
