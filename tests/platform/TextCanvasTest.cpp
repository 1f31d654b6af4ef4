// The text canvas: the settings a new canvas starts with, the solid and clear brushes, and a
// canvas that cannot draw.
#include "platform/TextCanvas.h"
#include "platform/FontLibrary.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

namespace pokorina {
namespace {

TEST(TextCanvas, ANewCanvasStartsWithTheDesktopDefaults) {
    Surface surface = Surface::Create(50, 20, PixelDepth::Bits32, nullptr);
    const TextCanvas canvas(surface, nullptr);
    EXPECT_EQ(canvas.FontSize, 8);
    EXPECT_EQ(canvas.FontColour, ColourValue{0x000000}) << "black window text";
    EXPECT_EQ(canvas.Brush, bsSolid);
    EXPECT_EQ(canvas.BrushColour, ColourValue{0xFFFFFF}) << "a white brush";
    EXPECT_FALSE(canvas.InUse());
}

TEST(TextCanvas, ASolidBrushFillsTheCellAndAClearOneOnlyDrawsGlyphs) {
    FontLibrary fonts;
    EXPECT_EQ(FontLibrary::PixelHeight(10), 13);
    EXPECT_EQ(FontLibrary::PixelHeight(12), 16);
    EXPECT_EQ(FontLibrary::PixelHeight(13), 17);
    EXPECT_EQ(FontLibrary::PixelHeight(14), 19);
    EXPECT_EQ(FontLibrary::PixelHeight(18), 24);
    Surface surface = Surface::Create(120, 40, PixelDepth::Bits32, nullptr);
    TextCanvas canvas(surface, &fonts);
    ASSERT_TRUE(canvas.Draws());
    canvas.FontSize = 12;
    canvas.FontColour = clRed;
    canvas.BrushColour = clBlue;
    const int width = canvas.TextWidth("COIN:");
    ASSERT_GT(width, 10);

    surface.Fill(clBlack);
    canvas.TextOut(5, 3, "COIN:");
    EXPECT_TRUE(canvas.InUse());
    EXPECT_EQ(surface.PixelAt(5, 3), RgbOf(clBlue)) << "the cell is filled first";
    EXPECT_EQ(surface.PixelAt(5 + width - 1, 3), RgbOf(clBlue));
    EXPECT_EQ(surface.PixelAt(5 + width, 3), Rgb{}) << "the cell is as wide as the text";
    EXPECT_EQ(surface.PixelAt(4, 3), Rgb{});

    surface.Fill(clBlack);
    canvas.Brush = bsClear;
    canvas.TextOut(5, 3, "COIN:");
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            red += surface.PixelAt(x, y) == RgbOf(clRed) ? 1 : 0;
            blue += surface.PixelAt(x, y) == RgbOf(clBlue) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20) << "the glyphs are drawn in the font colour";
    EXPECT_EQ(blue, 0) << "a clear brush fills nothing";
    canvas.Release();
    EXPECT_FALSE(canvas.InUse());
    EXPECT_EQ(canvas.FontSize, 12) << "the settings outlive a release";
}

TEST(TextCanvas, WithoutFontsOrPixelsNothingIsDrawn) {
    FontLibrary fonts;
    Surface none;
    TextCanvas withoutPixels(none, &fonts);
    Surface surface = Surface::Create(10, 10, PixelDepth::Bits32, nullptr);
    TextCanvas withoutFonts(surface, nullptr);
    EXPECT_FALSE(withoutPixels.Draws());
    EXPECT_FALSE(withoutFonts.Draws());
    EXPECT_EQ(withoutFonts.TextWidth("7"), 0);
    surface.Fill(clBlack);
    withoutFonts.TextOut(0, 0, "7");
    EXPECT_EQ(surface.PixelAt(0, 0), Rgb{});
    EXPECT_TRUE(withoutFonts.InUse()) << "a text call takes up the canvas all the same";
}

} // namespace
} // namespace pokorina
