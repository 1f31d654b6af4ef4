/*
 * Finds whole-number enlargements in two ways: for a window by trying factors downwards with its
 * frame counted in, for a bare area by division.
 */
#include "platform/window/WindowScale.h"

#include <algorithm>

namespace pokorina {

int FittingScale(int pictureWidth, int pictureHeight, WindowBorders borders, int usableWidth,
                 int usableHeight, int largest) {
    // Counting down makes the first fit the largest. Factor 1 is not tested, as it is the answer
    // either way.
    for (int factor = largest; factor > 1; --factor) {
        const long width = static_cast<long>(pictureWidth) * factor + borders.left + borders.right;
        const long height =
            static_cast<long>(pictureHeight) * factor + borders.top + borders.bottom;
        if (width <= usableWidth && height <= usableHeight) {
            return factor;
        }
    }
    return 1;
}

int WholeFactorWithin(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return 1;
    }
    // The tighter side decides: 320 x 240 in 1920 x 1080 gives min(6, 4) = 4. An area smaller than
    // the picture divides to 0, which is raised to 1.
    return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

} // namespace pokorina
