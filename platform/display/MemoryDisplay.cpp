/*
 * Opening this screen only picks a pixel depth.
 */
#include "platform/display/MemoryDisplay.h"

namespace pokorina {

PixelDepth MemoryDisplay::OpenScreen() {
    return FullScreen ? DepthOfBitCount(DisplaySettings.BitCount) : MemoryDepth;
}

} // namespace pokorina
