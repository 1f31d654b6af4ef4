// Filling: the whole surface, and rectangles clipped to it, at every depth.
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace pokorina {
namespace {

struct FillCase {
    const char* name;
    Rect area;
    // the 6 x 4 surface after the fill, a row a string: 'R' red, '.' still blue
    const char* rows[4];
};

// Fills each case's area red on a blue surface of width x height at every depth, and checks
// every pixel against the case's rows: 'R' red, '.' still blue.
template <typename Case, std::size_t Count>
void CheckFills(int width, int height, const Case (&cases)[Count]) {
    Palette palette;
    ColourTable colours{};
    colours[7] = RgbOf(clBlue);
    colours[200] = RgbOf(clRed);
    palette.SetColours(colours);
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        for (const Case& fill : cases) {
            Surface surface = Surface::Create(width, height, depth, &palette);
            surface.Fill(clBlue);
            surface.FillRect(fill.area, clRed);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const Rgb expected = RgbOf(fill.rows[y][x] == 'R' ? clRed : clBlue);
                    ASSERT_EQ(surface.PixelAt(x, y), expected)
                        << fill.name << " at " << static_cast<int>(depth) << " bits, pixel " << x
                        << "," << y;
                }
            }
        }
    }
}

TEST(SurfaceFill, FillsTheWholeSurfaceAndExactlyTheClippedRectangleAtEveryDepth) {
    const FillCase cases[] = {
        {"inside", {1, 1, 3, 2}, {"......", ".RRR..", ".RRR..", "......"}},
        {"over the left and top", {-2, -1, 4, 2}, {"RR....", "......", "......", "......"}},
        {"over the right and bottom", {4, 2, 5, 9}, {"......", "......", "....RR", "....RR"}},
        {"larger than the surface", {-1, -1, 9, 9}, {"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"}},
        {"one pixel in the last corner", {5, 3, 1, 1}, {"......", "......", "......", ".....R"}},
        {"wholly outside", {6, 0, 2, 2}, {"......", "......", "......", "......"}},
        {"above", {0, -3, 6, 3}, {"......", "......", "......", "......"}},
        {"no columns", {1, 1, 0, 2}, {"......", "......", "......", "......"}},
        {"negative height", {1, 3, 2, -2}, {"......", "......", "......", "......"}},
    };
    CheckFills(6, 4, cases);
}

// The fill puts the pixels up to a 4-byte boundary and after the last one by themselves and the
// 32-bit units between at once: rows of an odd width (padded at 8 and 16 bits) filled from every
// column's alignment, ending on every other.
TEST(SurfaceFill, FillsRowsThatStartAndEndBetweenFourByteBoundariesAtEveryDepth) {
    struct WideCase {
        const char* name;
        Rect area;
        const char* rows[3];
    };
    const WideCase cases[] = {
        {"from column 1 to 11", {1, 1, 11, 1}, {".............", ".RRRRRRRRRRR.", "............."}},
        {"from column 2 to 7", {2, 0, 6, 2}, {"..RRRRRR.....", "..RRRRRR.....", "............."}},
        {"from column 3 to 12", {3, 1, 10, 2}, {".............", "...RRRRRRRRRR", "...RRRRRRRRRR"}},
        {"one pixel on a boundary",
         {4, 2, 1, 1},
         {".............", ".............", "....R........"}},
        {"two whole rows", {0, 1, 13, 2}, {".............", "RRRRRRRRRRRRR", "RRRRRRRRRRRRR"}},
        {"the whole surface", {0, 0, 13, 3}, {"RRRRRRRRRRRRR", "RRRRRRRRRRRRR", "RRRRRRRRRRRRR"}},
    };
    CheckFills(13, 3, cases);
}

} // namespace
} // namespace pokorina
