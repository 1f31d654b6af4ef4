// The image list: the game's pictures, each cut into patterns, loaded into surfaces of the
// display's pixel format at every restore of the display (outside 8 bits each pattern at its
// first draw) and drawn by pattern index.
#pragma once

#include "platform/surfaces/Colour.h"
#include "platform/surfaces/Surface.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pokorina {

class Palette;

struct PictureItem {
    std::string Name;
    Surface Picture;      // the picture as stored, in its own format
    int PatternWidth = 0; // 0 or less: the picture's full width
    int PatternHeight = 0;
    bool Transparent = false;
    ColourValue TransparentColor = clBlack;
    bool HasColourTable = false; // stored with 8 or fewer bits per pixel
};

class ImageList {
  public:
    // add an item from a stored Windows BMP file; throws PlatformError on a malformed file
    void Add(std::string name, std::span<const std::uint8_t> bmpFile, int patternWidth,
             int patternHeight, bool transparent, ColourValue transparentColor);

    int Count() const { return static_cast<int>(items_.size()); }
    const PictureItem& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // the number of patterns of an item: columns times rows of whole patterns
    int PatternCount(int index) const;
    // the rectangle of a pattern within its item's picture
    Rect PatternRect(int index, int pattern) const;

    // Make the pattern surfaces in a depth (an 8-bit depth uses the palette, whose colours at
    // this call the patterns take), converting each item's colour key to that format. In the
    // other depths each pattern is made at its first draw.
    void Load(PixelDepth depth, const Palette* palette);
    // drop the pattern surfaces; until the next load nothing is drawn
    void Release();

    // Draw pattern `pattern` of item `index` at (x, y), with the item's colour key when it is
    // Transparent. An index outside the item's patterns, or a list not loaded, draws nothing.
    void Draw(int index, Surface& destination, int x, int y, int pattern) const;

    // the sixteen standard colours, then every colour of each picture that has a colour
    // table, in item order and without repeats, until the 256 entries are full
    ColourTable CombinedColourTable() const;

  private:
    // Make a pattern's surface from its picture. Apart from the draw: a draw, every frame, then
    // keeps to what it needs.
    [[gnu::noinline]] void CutAtFirstDraw(int index, int pattern) const;

    std::vector<PictureItem> items_;
    // per item, its patterns in the display's format, each a surface of its own (one without
    // pixels is yet to be made by its first draw), and whether they are drawn keyed: a draw
    // finds all it needs in one place
    struct LoadedItem {
        std::vector<Surface> patterns;
        bool keyed = false;
    };
    mutable std::vector<LoadedItem> loadedItems_;
    bool loaded_ = false;
    PixelDepth loadedDepth_ = PixelDepth::Bits32;
};

// the sixteen standard colours in their table order
const std::array<Rgb, 16>& StandardColours();

} // namespace pokorina
