// The game's picture on the page's canvas, from the window's own pixels. Only the web build
// has it: a desktop window is shown through SDL.
#pragma once

#include <SDL.h>

namespace pokorina {

// Put `picture` onto the page's canvas through `screen`, the window's pixels in the canvas's
// byte order (CopiesInCanvasOrder), with its top-left corner at (x, y): only the part that
// changed since the last picture is copied and put, the whole screen when `screenIsNew` (made
// anew: whatever it held was never shown), black around the picture.
void ShowOnPageCanvas(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                      bool screenIsNew);

} // namespace pokorina
