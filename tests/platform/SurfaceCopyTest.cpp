// The rectangle copy: pixel for pixel, clipped to both surfaces, nothing for empty rectangles.
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"

#include <gtest/gtest.h>

#include <cctype>

namespace pokorina {
namespace {

// Each pixel of the 8 x 6 source gets its own colour, and blue 200 keeps them all apart from the
// black background, so a shifted, missing or extra pixel shows up.
constexpr ColourValue sourceColour(int x, int y) {
    return ColourOf({static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 200});
}

Surface MakeSource() {
    Surface source = Surface::Create(8, 6, PixelDepth::Bits32, nullptr);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            source.FillRect({x, y, 1, 1}, sourceColour(x, y));
        }
    }
    return source;
}

struct CopyCase {
    const char* name;
    Rect from;
    int x;
    int y;
    // the part of the destination expected to change, and the source pixel its corner shows
    Rect changed;
    int sourceX;
    int sourceY;
};

class SurfaceCopy : public ::testing::TestWithParam<CopyCase> {};

// Checks the whole destination, not just the changed part, so a copy that writes outside its
// clipped rectangle fails too.
TEST_P(SurfaceCopy, CopiesExactlyTheClippedRectangle) {
    const CopyCase& copy = GetParam();
    const Surface source = MakeSource();
    Surface destination = Surface::Create(10, 10, PixelDepth::Bits32, nullptr);
    destination.Fill(clBlack);
    destination.CopyFrom(source, copy.from, copy.x, copy.y, false);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The right and bottom bounds are exclusive, so a changed rectangle of width or height
            // 0 contains no pixel and the whole destination must stay black.
            const bool inside = x >= copy.changed.x && x < copy.changed.x + copy.changed.width &&
                                y >= copy.changed.y && y < copy.changed.y + copy.changed.height;
            const Rgb expected = inside ? RgbOf(sourceColour(copy.sourceX + x - copy.changed.x,
                                                             copy.sourceY + y - copy.changed.y))
                                        : Rgb{};
            ASSERT_EQ(destination.PixelAt(x, y), expected) << copy.name << " at " << x << "," << y;
        }
    }
}

// Clipping at the left or top moves the source corner too: {2, 2, 4, 3} put at (-2, -1) loses two
// columns and one row, so source pixel (4, 3) lands at (0, 0) and 2 x 2 pixels remain. A rectangle
// starting at (-2, -1) in the source moves the destination corner instead, from (3, 3) to (5, 4).
INSTANTIATE_TEST_SUITE_P(
    ClippingRules, SurfaceCopy,
    ::testing::Values(
        CopyCase{"inside", {1, 1, 3, 2}, 2, 3, {2, 3, 3, 2}, 1, 1},
        CopyCase{"past the right and bottom edge", {0, 0, 5, 5}, 7, 8, {7, 8, 3, 2}, 0, 0},
        CopyCase{"left of and above the destination", {2, 2, 4, 3}, -2, -1, {0, 0, 2, 2}, 4, 3},
        CopyCase{"reads beyond the source", {6, 4, 5, 5}, 1, 1, {1, 1, 2, 2}, 6, 4},
        CopyCase{"starts before the source", {-2, -1, 4, 3}, 3, 3, {5, 4, 2, 2}, 0, 0},
        CopyCase{"no columns", {0, 0, 0, 3}, 1, 1, {0, 0, 0, 0}, 0, 0},
        CopyCase{"negative rows", {0, 0, 3, -2}, 1, 1, {0, 0, 0, 0}, 0, 0},
        CopyCase{"point below the last row", {0, 0, 3, 3}, 0, 10, {0, 0, 0, 0}, 0, 0},
        CopyCase{"point right of the last column", {0, 0, 3, 3}, 10, 0, {0, 0, 0, 0}, 0, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two case names must not differ in punctuation alone.
        std::string name = info.param.name;
        for (char& character : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(character))) {
                character = '_';
            }
        }
        return name;
    });

TEST(SurfaceCopyKeyed, LeavesOutOnlyTheKeyColour) {
    Surface source = Surface::Create(3, 1, PixelDepth::Bits32, nullptr);
    source.Fill(clYellow);
    source.FillRect({1, 0, 1, 1}, clRed);
    source.SetColourKey(true, clYellow);
    Surface destination = Surface::Create(3, 2, PixelDepth::Bits32, nullptr);
    destination.Fill(clBlue);
    destination.CopyFrom(source, {0, 0, 3, 1}, 0, 0, true);
    // The source still has its colour key set; the last argument alone decides whether the copy
    // heeds it.
    destination.CopyFrom(source, {0, 0, 3, 1}, 0, 1, false);
    EXPECT_EQ(destination.PixelAt(0, 0), RgbOf(clBlue));
    EXPECT_EQ(destination.PixelAt(1, 0), RgbOf(clRed));
    EXPECT_EQ(destination.PixelAt(2, 0), RgbOf(clBlue));
    EXPECT_EQ(destination.PixelAt(0, 1), RgbOf(clYellow)) << "an unkeyed copy copies every pixel";
}

// Keyed surfaces are run-length encoded by their first keyed copy; reading, filling and copying
// them unkeyed afterwards must still see and change their real pixels, at every depth.
TEST(SurfaceCopyKeyed, AKeyedSurfaceReadsFillsAndCopiesUnkeyedAfterKeyedCopies) {
    // At 8 bits a fill can only show colours the palette has, so the four used here get entries of
    // their own and read back exactly.
    Palette palette;
    ColourTable colours{};
    colours[1] = RgbOf(clYellow);
    colours[2] = RgbOf(clRed);
    colours[3] = RgbOf(clBlue);
    colours[4] = RgbOf(clAqua);
    palette.SetColours(colours);
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        const int bits = static_cast<int>(depth);
        Surface source = Surface::Create(3, 1, depth, &palette);
        source.Fill(clYellow);
        source.FillRect({1, 0, 1, 1}, clRed);
        source.SetColourKey(true, clYellow);
        Surface destination = Surface::Create(3, 3, depth, &palette);
        destination.Fill(clBlue);
        destination.CopyFrom(source, {0, 0, 3, 1}, 0, 0, true);
        // The second copy starts from a surface that has already been through a keyed copy and
        // must give the same picture.
        destination.CopyFrom(source, {0, 0, 3, 1}, 0, 0, true);

        EXPECT_EQ(source.PixelAt(0, 0), RgbOf(clYellow)) << bits;
        EXPECT_EQ(source.PixelAt(1, 0), RgbOf(clRed)) << bits;
        destination.CopyFrom(source, {0, 0, 3, 1}, 0, 1, false);
        EXPECT_EQ(destination.PixelAt(0, 1), RgbOf(clYellow)) << bits;
        EXPECT_EQ(destination.PixelAt(1, 1), RgbOf(clRed)) << bits;

        // No pixel has the key colour after this fill, so the keyed copy below has to draw all
        // three.
        source.Fill(clAqua);
        destination.CopyFrom(source, {0, 0, 3, 1}, 0, 2, true);
        // Changing one pixel between two keyed copies shows that the second uses the new pixels:
        // an outdated encoding would leave x = 2 aqua.
        source.FillRect({2, 0, 1, 1}, clRed);
        destination.CopyFrom(source, {0, 0, 3, 1}, 0, 2, true);
        // Row 0 still shows the first copies, blue, red, blue, since later changes to the source
        // must not reach it; row 2 ends as aqua, aqua, red.
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(destination.PixelAt(x, 0), x == 1 ? RgbOf(clRed) : RgbOf(clBlue)) << bits;
            EXPECT_EQ(destination.PixelAt(x, 2), x == 2 ? RgbOf(clRed) : RgbOf(clAqua)) << bits;
        }
    }
}

// A default-made surface has no pixels: drawing on it does nothing and gives it none, and reading
// it yields Rgb{}, not an error.
TEST(SurfaceWithoutPixels, IgnoresEveryDraw) {
    Surface none;
    const Surface source = MakeSource();
    none.Fill(clRed);
    none.CopyFrom(source, {0, 0, 8, 6}, 0, 0, false);
    EXPECT_FALSE(none.HasPixels());
    EXPECT_EQ(none.PixelAt(0, 0), Rgb{});
}

} // namespace
} // namespace pokorina
