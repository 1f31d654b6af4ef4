/*
 * Decodes stored BMP files into pictures, cuts those into pattern surfaces of one pixel depth and
 * copies the patterns onto other surfaces. Add fills the item list; Load builds a second list
 * parallel to it, with one slot for each pattern, so the same index reaches both. With an 8-bit
 * palette Load fills the slots itself; otherwise Draw fills an empty slot through CutAtFirstDraw.
 * An item added after a Load is not drawn until the next one, because Draw checks its index
 * against the loaded list. CombinedColourTable reads only the stored pictures and needs no Load.
 */
#include "platform/surfaces/ImageList.h"

#include "platform/PlatformError.h"
#include "platform/SdlAccess.h"
#include "platform/surfaces/Palette.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace pokorina {

// The order matters to CombinedColourTable, which puts the first eight at the bottom of its table
// and the last eight at the top.
const std::array<Rgb, 16>& StandardColours() {
    static const std::array<Rgb, 16> colours = {{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return colours;
}

void ImageList::Add(std::string name, std::span<const std::uint8_t> bmpFile, int patternWidth,
                    int patternHeight, bool transparent, ColourValue transparentColor) {
    SDL_RWops* stream = SDL_RWFromConstMem(bmpFile.data(), static_cast<int>(bmpFile.size()));
    // The 1 has SDL close the stream whether or not the load succeeds. A stream that could not be
    // made ends in the same throw as a malformed file, before the item list is touched.
    SDL_Surface* picture = stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (picture == nullptr) {
        throw PlatformError(texts::PictureCannotBeRead(name, SDL_GetError()));
    }
    PictureItem item;
    item.Name = std::move(name);
    item.HasColourTable = picture->format->BitsPerPixel <= 8;
    item.Picture = SdlAccess::Adopt(picture);
    item.PatternWidth = patternWidth;
    item.PatternHeight = patternHeight;
    item.Transparent = transparent;
    item.TransparentColor = transparentColor;
    items_.push_back(std::move(item));
}

// Leftover strips at the right and bottom belong to no pattern: a 100 by 50 picture with 30 by 20
// patterns has 3 columns and 2 rows, so 6. A pattern larger than the picture gives 0, and Draw
// then draws nothing for the item.
int ImageList::PatternCount(int index) const {
    const PictureItem& item = Item(index);
    const int width = item.Picture.Width();
    const int height = item.Picture.Height();
    const int patternWidth = item.PatternWidth > 0 ? item.PatternWidth : width;
    const int patternHeight = item.PatternHeight > 0 ? item.PatternHeight : height;
    if (patternWidth == width && patternHeight == height) {
        return 1;
    }
    return (width / patternWidth) * (height / patternHeight);
}

// Patterns are numbered along each row, then downwards. In a picture 100 wide with 30 by 20
// patterns there are 3 columns, so pattern 4 is column 1 of row 1, at (30, 20). The number is not
// checked against PatternCount here.
Rect ImageList::PatternRect(int index, int pattern) const {
    const PictureItem& item = Item(index);
    const int patternWidth = item.PatternWidth > 0 ? item.PatternWidth : item.Picture.Width();
    const int patternHeight = item.PatternHeight > 0 ? item.PatternHeight : item.Picture.Height();
    // At least one column, or a pattern wider than the picture would make the divisions below
    // divide by zero.
    const int columns = std::max(1, item.Picture.Width() / patternWidth);
    return {(pattern % columns) * patternWidth, (pattern / columns) * patternHeight, patternWidth,
            patternHeight};
}

namespace {

// Every pixel of a picture as the nearest colour of an 8-bit palette (by squared distance,
// as keys and text colours are matched too), rather than through a coarse colour cube.
void CopyToNearestPaletteColours(const Surface& picture, Surface& indexed) {
    SDL_Surface* pixels = SdlAccess::PixelsToWrite(indexed);
    const SDL_Palette* palette = pixels->format->palette;
    // Remembers the index found for each distinct colour, so the search through the palette runs
    // once a colour, not once a pixel.
    std::map<ColourValue, Uint8> nearest;
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb rgb = picture.PixelAt(x, y);
            auto [entry, added] = nearest.try_emplace(ColourOf(rgb), Uint8{0});
            if (added) {
                // Negative means no entry has been measured yet. Only a strictly smaller distance
                // replaces the best, so of two equally near entries the lower index wins.
                long best = -1;
                for (int i = 0; i < palette->ncolors; ++i) {
                    const long red = palette->colors[i].r - rgb.red;
                    const long green = palette->colors[i].g - rgb.green;
                    const long blue = palette->colors[i].b - rgb.blue;
                    const long distance = red * red + green * green + blue * blue;
                    if (best < 0 || distance < best) {
                        best = distance;
                        entry->second = static_cast<Uint8>(i);
                    }
                }
            }
            row[x] = entry->second;
        }
    }
}

// A pattern cut from a picture into a surface of its own, with the item's colour key: a copy
// of a whole keyed surface takes SDL's fastest path, where a part of one first walks the runs
// above and beside it.
Surface CutPattern(const PictureItem& item, const Surface& source, const Rect& area,
                   PixelDepth depth, const Palette* palette) {
    Surface cut = Surface::Create(area.width, area.height, depth, palette);
    // Copied unkeyed, so the transparent pixels arrive too, still in the key's colour; the key set
    // afterwards, matched to the new format, is what leaves them out of later draws.
    cut.CopyFrom(source, area, 0, 0, false);
    cut.SetColourKey(item.Transparent, item.TransparentColor);
    return cut;
}

} // namespace

void ImageList::Load(PixelDepth depth, const Palette* palette) {
    // Emptied first, so that loadedItems_ lines up with items_ again. loaded_ stays false until
    // the end: if making a surface throws halfway, Draw draws nothing.
    Release();
    loadedDepth_ = depth;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const PictureItem& item = items_[index];
        // The slots start without pixels, which Draw takes as a pattern still to be cut.
        std::vector<Surface> patterns(
            static_cast<std::size_t>(PatternCount(static_cast<int>(index))));
        // With a palette every pixel takes its nearest colour among those applied now, worked
        // out once for the whole picture, so every pattern is cut now. In the other depths a
        // pattern is converted straight from the picture at its first draw: the start spares
        // the pictures it does not show yet (the dancer, the flashing panel).
        if (depth == PixelDepth::Bits8 && palette != nullptr) {
            Surface nearest =
                Surface::Create(item.Picture.Width(), item.Picture.Height(), depth, palette);
            CopyToNearestPaletteColours(item.Picture, nearest);
            for (std::size_t pattern = 0; pattern < patterns.size(); ++pattern) {
                patterns[pattern] = CutPattern(
                    item, nearest, PatternRect(static_cast<int>(index), static_cast<int>(pattern)),
                    depth, palette);
            }
        }
        loadedItems_.push_back({std::move(patterns), item.Transparent});
    }
    loaded_ = true;
}

void ImageList::Release() {
    loadedItems_.clear();
    loaded_ = false;
}

void ImageList::CutAtFirstDraw(int index, int pattern) const {
    // Draw has checked both indices before it calls this. No palette is passed, because Load has
    // already cut the patterns that use one.
    loadedItems_[static_cast<std::size_t>(index)].patterns[static_cast<std::size_t>(pattern)] =
        CutPattern(Item(index), Item(index).Picture, PatternRect(index, pattern), loadedDepth_,
                   nullptr);
}

void ImageList::Draw(int index, Surface& destination, int x, int y, int pattern) const {
    if (!loaded_ || index < 0 || index >= static_cast<int>(loadedItems_.size()) || pattern < 0) {
        return;
    }
    LoadedItem& loaded = loadedItems_[static_cast<std::size_t>(index)];
    if (pattern >= static_cast<int>(loaded.patterns.size())) {
        return;
    }
    // The reference stays good across the cut below, which assigns to this same slot and does not
    // resize the vector.
    Surface& cut = loaded.patterns[static_cast<std::size_t>(pattern)];
    if (!cut.HasPixels()) {
        CutAtFirstDraw(index, pattern);
    }
    destination.CopyFrom(cut, {0, 0, cut.Width(), cut.Height()}, x, y, loaded.keyed);
}

ColourTable ImageList::CombinedColourTable() const {
    ColourTable table{};
    std::array<bool, 256> used{};
    const auto& standard = StandardColours();
    // For i = 0 this sets entry 0 to black and entry 248 to the ninth standard colour, {128, 128,
    // 128}.
    for (std::size_t i = 0; i < 8; ++i) {
        table[i] = standard[i];
        table[248 + i] = standard[8 + i];
        used[i] = used[248 + i] = true;
    }
    // Picture colours go into entries 8 to 247, at most 240 of them; entries left over stay black.
    std::size_t free = 8;
    const auto present = [&](Rgb colour) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (used[i] && table[i] == colour) {
                return true;
            }
        }
        return false;
    };
    for (const PictureItem& item : items_) {
        if (!item.HasColourTable) {
            continue;
        }
        const SDL_Palette* colours = SdlAccess::FormatOf(item.Picture)->palette;
        // Once entry 247 is taken nothing more is added, so earlier items win the room and later
        // colours are dropped.
        for (int i = 0; colours != nullptr && i < colours->ncolors && free < 248; ++i) {
            const Rgb colour{colours->colors[i].r, colours->colors[i].g, colours->colors[i].b};
            if (!present(colour)) {
                table[free] = colour;
                used[free] = true;
                ++free;
            }
        }
    }
    return table;
}

} // namespace pokorina
