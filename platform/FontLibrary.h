// The game's one text face, found through fontconfig, opened once per pixel size, with a
// cache of rendered strings so a frame does not rasterise the same texts again.
#pragma once

#include "platform/Colour.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace pokorina {

class FontLibrary {
  public:
    // finds the face; throws PlatformError naming the package to install when none is usable
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // the pixel height of a size in points at 96 pixels per inch, halves rounded up
    static int PixelHeight(int points);

    // width in pixels of a UTF-8 text at a size in points
    int TextWidth(const std::string& text, int points);
    // height in pixels of a text cell at a size in points
    int CellHeight(int points);

  private:
    friend class TextCanvas; // draws the rendered texts
    friend class SdlAccess;  // and so does the rest of the platform's own code
    // the text's glyphs in a colour, on a transparent background; owned by the cache, valid
    // until the next call; null for an empty text
    SDL_Surface* RenderedText(const std::string& text, int points, ColourValue colour);
    TTF_Font* Font(int points);

    std::string facePath_;
    std::map<int, TTF_Font*> fontsByPixelHeight_;
    using TextKey = std::tuple<std::string, int, ColourValue>;
    using RenderedTexts = std::map<TextKey, SDL_Surface*>;
    static void FreeAll(RenderedTexts& texts);

    // Two generations: a text used again is kept, one not used for a whole generation is
    // freed, so a hint drawn in a new colour every frame cannot push the steady texts out.
    RenderedTexts renderedTexts_;
    RenderedTexts previousRenderedTexts_;
    std::map<std::pair<std::string, int>, int> widths_;
};

} // namespace pokorina
