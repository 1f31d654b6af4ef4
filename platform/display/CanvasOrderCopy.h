// For the platform's own code: the picture copied into a window's pixels in the byte order of
// a browser canvas's image data (red, green, blue, then an opaque alpha), only where the window
// does not hold it already. The page then puts on its canvas only the part that changed: while
// the reels spin, the reel windows and a few lamps rather than the whole picture.
#pragma once

#include "platform/surfaces/Rect.h"

#include <SDL.h>

#include <optional>

namespace pokorina {

// Whether the pair of formats is the one the copy takes: a picture of 32-bit XRGB pixels onto
// a screen of 32-bit XBGR pixels (the browser's window pixels, whose unused byte is the alpha
// of the canvas's image data).
bool CopiesInCanvasOrder(const SDL_Surface* picture, const SDL_Surface* screen);

// Copy `picture` onto `screen` with its top-left corner at (x, y), each pixel written with its
// red and blue swapped and the fourth byte opaque, only where the screen's pixel differs from
// that. The picture must lie within the screen, in the formats CopiesInCanvasOrder takes.
// Returns the smallest rectangle of the screen holding every pixel written, none when the
// screen held the picture already.
std::optional<Rect> CopyChangesInCanvasOrder(const SDL_Surface* picture, SDL_Surface* screen, int x,
                                             int y);

} // namespace pokorina
