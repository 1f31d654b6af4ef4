// For the platform's own code and benchmarks: draws a picture onto the screen enlarged by a
// whole factor, each picture pixel a factor x factor block, the way the window presents.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace pokorina {

// Draw `picture` onto `screen` with its top-left corner at (x, y), each pixel as a factor x
// factor block. The enlarged picture must lie within the screen. Pictures in the screen's own
// 32-bit format are copied by hand row by row, with vector instructions where the processor
// has them; any other pair of formats goes through SDL's scaled blit.
void EnlargeWholePixels(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor);

// One row of 32-bit pixels written `factor` times each, `width * factor` pixels from `to`,
// without vector instructions: the path where the processor has none the enlarger uses.
void RepeatPixelsPortably(const std::uint32_t* from, int width, int factor, std::uint32_t* to);

} // namespace pokorina
