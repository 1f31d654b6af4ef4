// For the platform's own code only (its .cpp files, its tests and benchmarks): the SDL objects
// behind the platform's classes. Nothing above platform/ includes this header.
#pragma once

#include "platform/FontLibrary.h"
#include "platform/Form.h"
#include "platform/Palette.h"
#include "platform/Surface.h"

#include <SDL.h>

namespace pokorina {

class SdlAccess {
  public:
    // the pixels of a surface; null for a surface without pixels
    static SDL_Surface* PixelsOf(const Surface& surface) { return surface.pixels_; }
    // a surface that owns an SDL surface (null: a surface without pixels)
    static Surface Adopt(SDL_Surface* pixels) { return Surface(pixels); }
    // the SDL palette behind a palette
    static SDL_Palette* ColoursOf(const Palette& palette) { return palette.colours_; }
    // the game's window
    static SDL_Window* WindowOf(const Form& form) { return form.window_; }
    // the game's face opened at a size in points, owned by the fonts
    static TTF_Font* FontOf(FontLibrary& fonts, int points) { return fonts.Font(points); }
};

} // namespace pokorina
