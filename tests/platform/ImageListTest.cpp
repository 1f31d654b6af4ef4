// The pattern draw and the combined colour table, on small pictures made here.
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Palette.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace pokorina {
namespace {

// A stored BMP file of a picture whose pixel (x, y) has the colour paint(x, y).
template <typename Paint>
std::vector<std::uint8_t> BmpFile(int width, int height, PixelDepth depth, Paint paint,
                                  const std::vector<Rgb>& colourTable = {}) {
    // Every depth but Bits8 gives a 24-bit picture without a colour table, so Bits32 stands for a
    // true-colour file here.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, static_cast<int>(depth),
        depth == PixelDepth::Bits8 ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_BGR24);
    if (depth == PixelDepth::Bits8) {
        std::vector<SDL_Color> colours;
        for (const Rgb& rgb : colourTable) {
            colours.push_back({rgb.red, rgb.green, rgb.blue, 255});
        }
        // The colours have to be in place before the painting below, because SDL_MapRGB picks the
        // nearest entry of this table for an indexed picture.
        SDL_SetPaletteColors(picture->format->palette, colours.data(), 0,
                             static_cast<int>(colours.size()));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb rgb = RgbOf(paint(x, y));
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(picture, &pixel,
                         SDL_MapRGB(picture->format, rgb.red, rgb.green, rgb.blue));
        }
    }
    // The stream over this memory cannot grow, so the buffer must hold the largest file of either
    // depth: the headers, 256 table entries of 4 bytes, and rows padded to a multiple of 4 bytes.
    // A row of 2 pixels takes (6 + 3) / 4 * 4 = 8 bytes.
    std::vector<std::uint8_t> file(64 + 1024 +
                                   static_cast<std::size_t>((width * 3 + 3) / 4 * 4 * height));
    SDL_RWops* stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    // The last argument 0 leaves the stream open, so its position can still be read afterwards;
    // that position is the length the file really has.
    EXPECT_EQ(SDL_SaveBMP_RW(picture, stream, 0), 0) << SDL_GetError();
    file.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(picture);
    return file;
}

// pattern p of a strip picture is painted with the colour (10 p, 0, 0), its corner pixel key
ColourValue StripColour(int x, int y, int patternWidth) {
    if (x % patternWidth == 0 && y == 0) {
        return clYellow;
    }
    // Integer division numbers the patterns from 1 here: with width 10, x = 25 gives 10 * (2 + 1)
    // = 30, while Draw and PatternRect call the same pattern 2.
    return ColourOf({static_cast<std::uint8_t>(10 * (x / patternWidth + 1)), 0, 0});
}

TEST(PatternDrawRules, PatternCountsAndRectangles) {
    ImageList images;
    const auto paint = [](int, int) { return clRed; };
    const auto strip = BmpFile(40, 5, PixelDepth::Bits32, paint);
    images.Add("four in a row", strip, 10, 5, false, clBlack);
    // A pattern size of 0 by 0 stands for the whole picture and must count the same as the full
    // size given outright.
    images.Add("whole picture", strip, 0, 0, false, clBlack);
    images.Add("pattern of the full size", strip, 40, 5, false, clBlack);
    // Only whole patterns count: 40 / 12 = 3 columns and 5 / 3 = 1 row, so the two bottom rows are
    // left over as well.
    images.Add("ragged edge", strip, 12, 3, false, clBlack);
    images.Add("grid", BmpFile(20, 10, PixelDepth::Bits32, paint), 10, 5, false, clBlack);
    EXPECT_EQ(images.PatternCount(0), 4);
    EXPECT_EQ(images.PatternCount(1), 1);
    EXPECT_EQ(images.PatternCount(2), 1);
    EXPECT_EQ(images.PatternCount(3), 3) << "the 4-pixel strip at the right belongs to no pattern";
    EXPECT_EQ(images.PatternCount(4), 4);
    // The grid has two columns, so pattern 3 lies in column 3 % 2 = 1 and row 3 / 2 = 1, with its
    // corner at (10, 5).
    const Rect third = images.PatternRect(4, 3);
    EXPECT_EQ(third.x, 10);
    EXPECT_EQ(third.y, 5) << "patterns are numbered row by row";
}

TEST(PatternDrawRules, DrawsThePatternKeyedAndNothingOutOfRange) {
    ImageList images;
    images.Add(
        "keyed",
        BmpFile(40, 5, PixelDepth::Bits32, [](int x, int y) { return StripColour(x, y, 10); }), 10,
        5, true, clYellow);
    // The picture and the key colour are the same as above, so the items differ in the keyed flag
    // alone.
    images.Add(
        "unkeyed",
        BmpFile(40, 5, PixelDepth::Bits32, [](int x, int y) { return StripColour(x, y, 10); }), 10,
        5, false, clYellow);
    Surface destination = Surface::Create(20, 20, PixelDepth::Bits32, nullptr);
    destination.Fill(clBlue);

    images.Draw(0, destination, 0, 0, 0);
    EXPECT_EQ(destination.PixelAt(0, 0), RgbOf(clBlue)) << "nothing is drawn before the first load";

    images.Load(PixelDepth::Bits32, nullptr);
    // Pattern 2 covers x = 20 to 29 of the strip, which StripColour paints (30, 0, 0) apart from
    // the yellow corner.
    images.Draw(0, destination, 0, 0, 2);
    EXPECT_EQ(destination.PixelAt(0, 0), RgbOf(clBlue)) << "the key colour is left out";
    EXPECT_EQ(destination.PixelAt(1, 0), (Rgb{30, 0, 0}));
    EXPECT_EQ(destination.PixelAt(9, 4), (Rgb{30, 0, 0}));
    EXPECT_EQ(destination.PixelAt(10, 0), RgbOf(clBlue)) << "only one pattern wide";

    // Row 10 is clear of the pattern drawn above, which covers rows 0 to 4, so the pixel there was
    // still blue.
    images.Draw(1, destination, 0, 10, 0);
    EXPECT_EQ(destination.PixelAt(0, 10), RgbOf(clYellow)) << "an unkeyed item copies every pixel";

    // The strip has patterns 0 to 3, so -1 and 4 lie just outside on either side.
    for (int outside : {-1, 4, 100}) {
        Surface untouched = Surface::Create(20, 20, PixelDepth::Bits32, nullptr);
        untouched.Fill(clBlue);
        images.Draw(0, untouched, 0, 0, outside);
        // Here the item is out of range, as the list holds only items 0 and 1, while pattern 0
        // would be a valid number.
        images.Draw(7, untouched, 0, 0, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                ASSERT_EQ(untouched.PixelAt(x, y), RgbOf(clBlue)) << "pattern " << outside;
            }
        }
    }

    images.Release();
    Surface afterRelease = Surface::Create(20, 20, PixelDepth::Bits32, nullptr);
    afterRelease.Fill(clBlue);
    images.Draw(0, afterRelease, 0, 0, 1);
    // Pixel (1, 1) is read because the corner has the key colour and would stay blue even if the
    // pattern were drawn.
    EXPECT_EQ(afterRelease.PixelAt(1, 1), RgbOf(clBlue)) << "nothing is drawn after a release";
}

TEST(PatternDrawRules, KeyConvertedToTheDisplayFormatKeysNearColoursToo) {
    ImageList images;
    // (255, 254, 1) is not yellow, but becomes the same RGB565 value as the yellow key.
    images.Add("near key",
               BmpFile(2, 1, PixelDepth::Bits32,
                       [](int x, int) {
                           return x == 0 ? ColourOf({255, 254, 1}) : clRed;
                       }),
               0, 0, true, clYellow);
    // RGB565 keeps 6 bits of green and 5 of blue: 254 / 4 and 255 / 4 are both 63, and 1 / 8 is 0,
    // so the first pixel equals the converted key.
    images.Load(PixelDepth::Bits16, nullptr);
    Surface destination = Surface::Create(2, 1, PixelDepth::Bits16, nullptr);
    destination.Fill(clBlue);
    images.Draw(0, destination, 0, 0, 0);
    EXPECT_EQ(destination.PixelAt(0, 0), RgbOf(clBlue));
    EXPECT_EQ(destination.PixelAt(1, 0), RgbOf(clRed));
}

TEST(CombinedColourTable, StandardColoursThenTheTabledPicturesColoursWithoutRepeats) {
    ImageList images;
    images.Add("true colour",
               BmpFile(2, 1, PixelDepth::Bits32,
                       [](int, int) {
                           return ColourOf({1, 2, 3});
                       }),
               0, 0, false, clBlack);
    const std::vector<Rgb> lampColours = {
        {0, 0, 0}, {204, 51, 153}, {255, 0, 0}, {255, 204, 255}, {204, 51, 153}};
    // Every pixel is black, so the other lamp colours can reach the combined table only through
    // the picture's own colour table, not through the pixels it uses.
    images.Add("indexed",
               BmpFile(
                   2, 1, PixelDepth::Bits8, [](int, int) { return clBlack; }, lampColours),
               0, 0, true, clBlack);
    const ColourTable table = images.CombinedColourTable();
    const auto& standard = StandardColours();
    // The sixteen standard colours are split between both ends: 0 to 7 come first and 8 to 15
    // last, so i = 7 compares table[255] with standard[15].
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i], standard[i]);
        EXPECT_EQ(table[248 + i], standard[8 + i]);
    }
    // Entry 8 is the first free one. The true-colour picture was added first, so its (1, 2, 3)
    // would stand here if it counted.
    EXPECT_EQ(table[8], (Rgb{204, 51, 153})) << "black and red are standard colours already";
    EXPECT_EQ(table[9], (Rgb{255, 204, 255}));
    EXPECT_EQ(table[10], Rgb{}) << "no repeats, nothing from the true-colour picture";
}

} // namespace
} // namespace pokorina

namespace pokorina {
namespace {

TEST(PatternDrawRules, EightBitPicturesTakeTheNearestPaletteColour) {
    Palette palette;
    ColourTable colours;
    // White fills all the other entries, which leaves four different colours to choose from.
    colours.fill({255, 255, 255});
    colours[0] = {0, 0, 0};
    colours[1] = {40, 40, 40};
    colours[2] = {200, 0, 0};
    palette.SetColours(colours);
    ImageList images;
    // Grey 30 is 10 away from 40 but 30 from black, and grey 14 is 14 from black but 26 from 40.
    // For (160, 30, 20) the squared distance to (200, 0, 0) is 1600 + 900 + 400 = 2900, against
    // 14900 to grey 40.
    const std::vector<ColourValue> painted = {ColourOf({30, 30, 30}), ColourOf({14, 14, 14}),
                                              ColourOf({160, 30, 20}), ColourOf({230, 230, 230})};
    images.Add("greys", BmpFile(4, 1, PixelDepth::Bits32, [&](int x, int) { return painted[x]; }),
               0, 0, false, clBlack);
    images.Load(PixelDepth::Bits8, &palette);
    Surface destination = Surface::Create(4, 1, PixelDepth::Bits8, &palette);
    images.Draw(0, destination, 0, 0, 0);
    EXPECT_EQ(destination.PixelAt(0, 0), (Rgb{40, 40, 40}));
    EXPECT_EQ(destination.PixelAt(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(destination.PixelAt(2, 0), (Rgb{200, 0, 0}));
    EXPECT_EQ(destination.PixelAt(3, 0), (Rgb{255, 255, 255}));
}

// The display loads its pictures under the restore colour table and then applies the game's:
// the entries are chosen under the palette as it is at the load, even for a first draw after.
TEST(PatternDrawRules, EightBitPatternsTakeTheirEntriesUnderThePaletteAtTheLoad) {
    Palette palette;
    ColourTable colours;
    colours.fill({255, 255, 255});
    colours[1] = {40, 40, 40};
    palette.SetColours(colours);
    ImageList images;
    images.Add("grey",
               BmpFile(2, 1, PixelDepth::Bits32,
                       [](int, int) {
                           return ColourOf({30, 30, 30});
                       }),
               1, 1, false, clBlack);
    images.Load(PixelDepth::Bits8, &palette);
    // After the load, entry 1 turns blue and entry 7 becomes exactly the painted grey. Choosing
    // entries at the draw would take 7 and show (30, 30, 30).
    colours[1] = {0, 0, 250};
    colours[7] = {30, 30, 30};
    palette.SetColours(colours);
    Surface destination = Surface::Create(2, 1, PixelDepth::Bits8, &palette);
    images.Draw(0, destination, 1, 0, 1);
    EXPECT_EQ(destination.PixelAt(1, 0), (Rgb{0, 0, 250})) << "entry 1, chosen at the load";
}

} // namespace
} // namespace pokorina
