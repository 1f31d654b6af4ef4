// Filling: the whole surface, and rectangles clipped to it, at every depth.
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"

#include <gtest/gtest.h>

namespace pokorina {
namespace {

struct FillCase {
    const char* name;
    Rect area;
    // the 6 x 4 surface after the fill, a row a string: 'R' red, '.' still blue
    const char* rows[4];
};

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
    Palette palette;
    ColourTable colours{};
    colours[7] = RgbOf(clBlue);
    colours[200] = RgbOf(clRed);
    palette.SetColours(colours);
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        for (const FillCase& fill : cases) {
            Surface surface = Surface::Create(6, 4, depth, &palette);
            surface.Fill(clBlue);
            surface.FillRect(fill.area, clRed);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 6; ++x) {
                    const Rgb expected = RgbOf(fill.rows[y][x] == 'R' ? clRed : clBlue);
                    ASSERT_EQ(surface.PixelAt(x, y), expected)
                        << fill.name << " at " << static_cast<int>(depth) << " bits, pixel " << x
                        << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace pokorina
