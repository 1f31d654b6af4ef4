/*
 * Gives out empty surfaces, and follows the requested bit count only when full screen.
 */
#include "platform/display/DrawingFreeDisplay.h"

namespace pokorina {

Surface DrawingFreeDisplay::CreateSurface(int, int) {
    return Surface();
}

PixelDepth DrawingFreeDisplay::OpenScreen() {
    return FullScreen ? DepthOfBitCount(DisplaySettings.BitCount) : PixelDepth::Bits32;
}

} // namespace pokorina
