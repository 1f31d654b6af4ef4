// The game's one text face, found through fontconfig, opened once per pixel size, with a
// cache of rendered strings so a frame does not rasterise the same texts again.
#pragma once

#include "platform/Colour.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Surface;
struct SDL_PixelFormat;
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
    // The text's glyphs in a colour, drawn in a pixel format (an 8-bit one with its palette)
    // on a keyed-out background, ready for a keyed copy onto a surface of that format. Owned
    // by the cache, valid until the next call; null for an empty text.
    SDL_Surface* RenderedText(const std::string& text, int points, ColourValue colour,
                              const SDL_PixelFormat& format);

    // The stored value of a colour in a pixel format, as SDL maps it: at 8 bits the nearest
    // palette entry. Remembered while the palette stays as it is, as a search of 256 entries
    // per text would cost more than drawing it.
    std::uint32_t StoredValue(ColourValue colour, const SDL_PixelFormat& format);

    TTF_Font* Font(int points);
    // the text's glyph pixels, rendered once per text and size, for drawing in any colour
    SDL_Surface* Mask(const std::string& text, int points);
    void FreeMasks();

    std::string facePath_;
    std::map<int, TTF_Font*> fontsByPixelHeight_;

    // A rendered text: the text, its size, the pixel format, its palette (8 bits) and the
    // stored value of its colour. Found by a view of the text, without copying it.
    struct TextKey {
        std::string text;
        int points;
        std::uint32_t format;
        const void* palette;
        std::uint32_t value;
    };
    struct TextKeyView {
        std::string_view text;
        int points;
        std::uint32_t format;
        const void* palette;
        std::uint32_t value;
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return Order(a) < Order(b);
        }
        // both kinds of key as one tuple type: not every compiler orders a string against a
        // view inside tuples
        template <class Key> static auto Order(const Key& key) {
            return std::make_tuple(key.points, key.format, key.palette, key.value,
                                   std::string_view(key.text));
        }
    };
    using RenderedTexts = std::map<TextKey, SDL_Surface*, TextKeyLess>;
    static void FreeAll(RenderedTexts& texts);

    // Two generations: a text used again is kept, one not used for a whole generation is
    // freed, so a hint drawn in a new colour every frame cannot push the steady texts out.
    RenderedTexts renderedTexts_;
    RenderedTexts previousRenderedTexts_;
    // widths by size and text
    std::map<int, std::map<std::string, int, std::less<>>> widths_;
    std::size_t widthCount_ = 0;

    // glyph masks by size and text
    std::map<int, std::map<std::string, SDL_Surface*, std::less<>>> masks_;
    std::size_t maskCount_ = 0;

    // stored values of colours under one palette state
    const void* valuesPalette_ = nullptr;
    std::uint32_t valuesFormat_ = 0;
    std::uint32_t valuesPaletteVersion_ = 0;
    std::map<ColourValue, std::uint32_t> storedValues_;
};

} // namespace pokorina
