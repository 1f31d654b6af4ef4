// The game's one text face, found through fontconfig, opened once per pixel size, with a
// cache of measured and rendered texts so a frame does not rasterise the same texts again.
#pragma once

#include "platform/surfaces/Colour.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_PixelFormat;
typedef struct _TTF_Font TTF_Font;

namespace pokorina {

class GlyphRuns;

class FontLibrary {
  public:
    // finds the face; throws PlatformError naming the package to install when none is usable
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // the pixel height of a size in points at 96 pixels per inch, halves rounded up
    static int PixelHeight(int points);
    // the file of the face
    const std::string& FacePath() const { return facePath_; }

    // width in pixels of a UTF-8 text at a size in points
    int TextWidth(const std::string& text, int points);
    // height in pixels of a text cell at a size in points
    int CellHeight(int points);

  private:
    friend class TextCanvas; // draws the texts
    friend class SdlAccess;  // and so does the rest of the platform's own code
    // A text's glyph pixels at a size, rendered once: filled with a colour's stored value
    // (StoredValue), the top-left corner of the text's cell at (x, y), they put the pixels a
    // keyed copy of the text rendered in the colour that value shows puts. A draw
    // waiting for its frame's flip keeps them even when the cache lets them go. Throws
    // PlatformError when the text cannot be rendered.
    std::shared_ptr<const GlyphRuns> Glyphs(const std::string& text, int points);

    // The stored value of a colour in a pixel format, the nearest colour it shows
    // (NearestStoredValue). At 8 bits, the nearest palette entry is remembered while the palette
    // stays as it is, as a search of 256 entries per text would cost more than drawing it.
    std::uint32_t StoredValue(ColourValue colour, const SDL_PixelFormat& format);

    TTF_Font* Font(int points);

    // A text at one size: its width once measured, its glyph pixels once drawn (in any colour).
    struct SizedText {
        int width = -1;
        std::shared_ptr<const GlyphRuns> glyphs;
    };
    // the text's entry, made when new; the whole cache starts again when it is full
    SizedText& Entry(const std::string& text, int points);
    // the same from the maps, apart from Entry, which then keeps to the recent entries
    [[gnu::noinline]] SizedText& LookUpEntry(const std::string& text, int points);

    std::string facePath_;
    // The face opened per pixel height: a size set on an open face costs a quarter of a
    // millisecond at each change, when its hinting program runs again and its glyphs go.
    std::map<int, TTF_Font*> fontsByPixelHeight_;
    // the face opened to check its characters, kept for the first size asked for: opening
    // the face reads and parses its tables, a millisecond or two each time
    TTF_Font* spareFace_ = nullptr;

    // texts by size and text
    std::map<int, std::map<std::string, SizedText, std::less<>>> texts_;
    std::size_t textCount_ = 0;
    // The entries looked up last, each in a place of its own by its size, length and ends, and
    // looked at there before the maps: a text is measured and then drawn, and a screen draws
    // the same few texts every tick (the play screen's two numbers, at two sizes, by turns).
    // One looked up anew takes its place; none is kept across the cache's new start.
    struct RecentEntry {
        std::map<std::string, SizedText, std::less<>>::pointer entry = nullptr;
        int points = 0;
    };
    std::array<RecentEntry, 8> recentEntries_{};
    static std::size_t RecentSlot(const std::string& text, int points);

    // stored values of colours under one palette state
    const void* valuesPalette_ = nullptr;
    std::uint32_t valuesFormat_ = 0;
    std::uint32_t valuesPaletteVersion_ = 0;
    std::map<ColourValue, std::uint32_t> storedValues_;
    // the colour asked for last, as a screen's texts mostly share one: none at the end
    std::map<ColourValue, std::uint32_t>::const_iterator lastStoredValue_ = storedValues_.end();
};

} // namespace pokorina
