// For the platform's own code only (its .cpp files, its tests and benchmarks): the SDL objects
// behind the platform's classes. Nothing above platform/ includes this header.
#pragma once

#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"
#include "platform/window/Form.h"

#include <SDL.h>

namespace pokorina {

class SdlAccess {
  public:
    // the pixels of a surface to read, every pending draw onto it carried out first; null for a
    // surface without pixels
    static SDL_Surface* PixelsOf(const Surface& surface) {
        surface.BeforeRead();
        return surface.pixels_;
    }
    // the pixels of a surface to write: every pending draw that reads or writes it is carried
    // out first and the write counts as a change of its content; null without pixels
    static SDL_Surface* PixelsToWrite(Surface& surface) {
        if (surface.pixels_ != nullptr) {
            surface.BeforeWrite();
        }
        return surface.pixels_;
    }
    // the content generation of a surface: equal generations mean unchanged pixels (read once
    // nothing waits to be drawn onto it)
    static std::uint64_t GenerationOf(const Surface& surface) { return surface.generation_; }
    // the pixel format of a surface, with nothing carried out; null without pixels
    static const SDL_PixelFormat* FormatOf(const Surface& surface) {
        return surface.pixels_ != nullptr ? surface.pixels_->format : nullptr;
    }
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
