// The text canvas: the settings a new canvas starts with, the solid and clear brushes, and a
// canvas that cannot draw.
#include "platform/text/TextCanvas.h"
#include "platform/SdlAccess.h"
#include "platform/surfaces/NearestColour.h"
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace pokorina {
namespace {

TEST(TextCanvas, ANewCanvasStartsWithTheDesktopDefaults) {
    Surface surface = Surface::Create(50, 20, PixelDepth::Bits32, nullptr);
    // No font library is needed here, because the settings are read without drawing any text.
    // InUse is false until the first text call.
    const TextCanvas canvas(surface, nullptr);
    EXPECT_EQ(canvas.FontSize, 8);
    EXPECT_EQ(canvas.FontColour, ColourValue{0x000000}) << "black window text";
    EXPECT_EQ(canvas.Brush, bsSolid);
    EXPECT_EQ(canvas.BrushColour, ColourValue{0xFFFFFF}) << "a white brush";
    EXPECT_FALSE(canvas.InUse());
}

TEST(TextCanvas, ASolidBrushFillsTheCellAndAClearOneOnlyDrawsGlyphs) {
    FontLibrary fonts;
    // Points become pixels at 96 per inch, 72 points to the inch, rounded to nearest: 10 * 96 / 72
    // = 13.33 gives 13, and 14 gives 18.67 and so 19.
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
    // Guards the edge checks below, which would mean little for a text of hardly any width.
    ASSERT_GT(width, 10);

    surface.Fill(clBlack);
    canvas.TextOut(5, 3, "COIN:");
    EXPECT_TRUE(canvas.InUse());
    EXPECT_EQ(surface.PixelAt(5, 3), RgbOf(clBlue)) << "the cell is filled first";
    // The cell covers columns 5 to 5 + width - 1, so its last column is blue while the columns on
    // either side of the cell stay black.
    EXPECT_EQ(surface.PixelAt(5 + width - 1, 3), RgbOf(clBlue));
    EXPECT_EQ(surface.PixelAt(5 + width, 3), Rgb{}) << "the cell is as wide as the text";
    EXPECT_EQ(surface.PixelAt(4, 3), Rgb{});

    // Wipes out the blue cell of the first call, so that blue counted below could come just from
    // the second.
    surface.Fill(clBlack);
    // BrushColour is still blue, so a clear brush that wrongly filled its cell would show in the
    // blue count.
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

// The glyphs as SDL draws them itself: the text rendered in the colour the surface shows for its
// colour (at 16 bits the nearest level of each channel, at 8 bits the nearest palette entry) and
// copied, keyed.
void DrawThroughSdl(FontLibrary& fonts, Surface& surface, const std::string& text, int points,
                    ColourValue colour, int x, int y) {
    TTF_Font* font = SdlAccess::FontOf(fonts, points);
    const SDL_PixelFormat* format = SdlAccess::FormatOf(surface);
    Rgb rgb;
    SDL_GetRGB(NearestStoredValue(*format, RgbOf(colour)), format, &rgb.red, &rgb.green, &rgb.blue);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{rgb.red, rgb.green, rgb.blue, 255});
    ASSERT_NE(glyphs, nullptr);
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, SdlAccess::PixelsOf(surface), &at);
    SDL_FreeSurface(glyphs);
}

// Texts are drawn from glyphs kept in the screen's own format; they must put the very pixels
// SDL's own copy of the rendered text puts, at every depth, for colours in the palette and
// between its entries, also after the palette changes and across the texts' cache.
TEST(TextCanvas, TextsPutThePixelsOfSdlsOwnCopyAtEveryDepth) {
    FontLibrary fonts;
    Palette palette;
    ColourTable colours{};
    // The products wrap at 256: entry 7 is {259 - 256, 77, 248} = {3, 77, 248}. The falling blue
    // channel keeps the entries different from each other.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = Rgb{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                         static_cast<std::uint8_t>(255 - i)};
    }
    palette.SetColours(colours);
    // The last product is 0x122221AA, with bits set above the three colour bytes. RgbOf reduces it
    // for SDL's side, and the canvas must arrive at the same pixels.
    const ColourValue textColours[] = {clRed, clPurple, ColourOf({201, 7, 99}), 0x00123456u * 255u};
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        // The library and the palette live on through both rounds and all depths, while surfaces
        // and canvas are new each round. Anything kept from earlier texts therefore meets a
        // changed palette and another pixel format.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                // a new palette state: the texts drawn before must not be reused blindly
                std::swap(colours[3], colours[200]);
                // The same colours now sit at other indexes, so an 8-bit glyph kept with index 3
                // would show the colour that was at 200. The next depth starts from the swapped
                // table and swaps it back in its second round.
                palette.SetColours(colours);
            }
            Surface drawn = Surface::Create(200, 60, depth, &palette);
            Surface expected = Surface::Create(200, 60, depth, &palette);
            TextCanvas canvas(drawn, &fonts);
            canvas.Brush = bsClear;
            canvas.FontSize = 13;
            int y = 0;
            for (const ColourValue colour : textColours) {
                canvas.FontColour = colour;
                // The four texts start at rows 0, 9, 18 and 27, closer together than their
                // 17-pixel size, so later ones overlap earlier ones and both sides must draw in
                // the same order.
                canvas.TextOut(3, y % 40, "[↑][↓]選ぶ 0123");
                DrawThroughSdl(fonts, expected, "[↑][↓]選ぶ 0123", 13, colour, 3, y % 40);
                y += 9;
            }
            for (int row = 0; row < 60; ++row) {
                const SDL_Surface* one = SdlAccess::PixelsOf(drawn);
                const SDL_Surface* other = SdlAccess::PixelsOf(expected);
                // Compares raw bytes, so at 8 bits the palette indexes themselves must agree, not
                // just the colours they show. Each row is limited to its 200 pixels because the
                // pitch may include padding.
                ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(one->pixels) + row * one->pitch,
                                      static_cast<const Uint8*>(other->pixels) + row * other->pitch,
                                      static_cast<std::size_t>(200 * one->format->BytesPerPixel)),
                          0)
                    << static_cast<int>(depth) << " bits, round " << round << ", row " << row;
            }
        }
    }
}

// A text's glyphs are placed for the rows of the surface drawn on: drawn by turns on surfaces of
// one depth and different widths, each gets the pixels of SDL's own copy.
TEST(TextCanvas, OneTextDrawnOnSurfacesOfDifferentWidthsPutsSdlsPixelsOnEach) {
    FontLibrary fonts;
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        for (const int width : {160, 141, 160, 256}) {
            Surface drawn = Surface::Create(width, 30, depth, nullptr);
            Surface expected = Surface::Create(width, 30, depth, nullptr);
            drawn.Fill(clBlack);
            expected.Fill(clBlack);
            TextCanvas canvas(drawn, &fonts);
            canvas.Brush = bsClear;
            canvas.FontSize = 18;
            canvas.FontColour = clAqua;
            ASSERT_LT(canvas.TextWidth("PASS:4321") + 4, width) << "the text is wholly inside";
            canvas.TextOut(4, 2, "PASS:4321");
            DrawThroughSdl(fonts, expected, "PASS:4321", 18, clAqua, 4, 2);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(drawn.PixelAt(x, y), expected.PixelAt(x, y))
                        << static_cast<int>(depth) << " bits, " << width << " wide, pixel " << x
                        << "," << y;
                }
            }
        }
    }
}

// A text placed over an edge of the surface, or wholly beside it, puts only the pixels of SDL's
// own copy inside the surface; a solid brush's cell is cut the same way.
TEST(TextCanvas, TextsOverTheEdgesPutOnlyThePixelsOfSdlsOwnCopyInside) {
    FontLibrary fonts;
    Palette palette;
    ColourTable colours{};
    colours[9] = RgbOf(clAqua);
    colours[40] = RgbOf(clBlue);
    palette.SetColours(colours);
    // The places cut the text at the left, right, top and bottom edge and at two corners. The last
    // two lie outside altogether: far to the left, and at row 30 of a surface with 24 rows.
    const struct {
        int x;
        int y;
    } places[] = {{-9, 4}, {70, 4}, {8, -7}, {8, 12}, {-9, -7}, {70, 12}, {-200, 4}, {8, 30}};
    for (const PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        for (const auto& place : places) {
            for (const BrushStyle brush : {bsClear, bsSolid}) {
                Surface drawn = Surface::Create(100, 24, depth, &palette);
                Surface expected = Surface::Create(100, 24, depth, &palette);
                drawn.Fill(clBlack);
                expected.Fill(clBlack);
                TextCanvas canvas(drawn, &fonts);
                canvas.Brush = brush;
                canvas.BrushColour = clBlue;
                canvas.FontSize = 13;
                canvas.FontColour = clAqua;
                canvas.TextOut(place.x, place.y, "[↑]選ぶ 0123");
                if (brush == bsSolid) {
                    // Builds the expected cell from the library's own text width and cell height,
                    // and before the glyphs go on, since a later fill would cover them.
                    expected.FillRect({place.x, place.y, fonts.TextWidth("[↑]選ぶ 0123", 13),
                                       fonts.CellHeight(13)},
                                      clBlue);
                }
                DrawThroughSdl(fonts, expected, "[↑]選ぶ 0123", 13, clAqua, place.x, place.y);
                for (int y = 0; y < 24; ++y) {
                    for (int x = 0; x < 100; ++x) {
                        ASSERT_EQ(drawn.PixelAt(x, y), expected.PixelAt(x, y))
                            << static_cast<int>(depth) << " bits, text at " << place.x << ","
                            << place.y << (brush == bsSolid ? " solid" : " clear") << ", pixel "
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// The one face takes each size as it is asked for; at every size, also after others, it
// measures and draws what the face opened at that size does.
TEST(TextCanvas, EachSizeDrawsWhatTheFaceOpenedAtThatSizeDraws) {
    FontLibrary fonts;
    const std::string text = "COIN:0123 選ぶ↑ﾎﾟｺ";
    Surface drawn = Surface::Create(240, 30, PixelDepth::Bits32, nullptr);
    Surface expected = Surface::Create(240, 30, PixelDepth::Bits32, nullptr);
    TextCanvas canvas(drawn, &fonts);
    canvas.Brush = bsClear;
    canvas.FontColour = clYellow;
    // Size 13 comes back after 10 and 18, which shows that a size used before still measures and
    // draws the same once the face has been switched.
    for (const int points : {13, 10, 18, 13, 9}) {
        // Opens a second, independent face from the same file as the reference; it has had no
        // other size set on it.
        TTF_Font* opened = TTF_OpenFont(fonts.FacePath().c_str(), FontLibrary::PixelHeight(points));
        ASSERT_NE(opened, nullptr);
        // A newly opened face starts with normal hinting, which can give other glyph shapes and
        // widths, so the reference is set to mono before it measures or renders.
        TTF_SetFontHinting(opened, TTF_HINTING_MONO);
        int width = 0;
        ASSERT_EQ(TTF_SizeUTF8(opened, text.c_str(), &width, nullptr), 0);
        SDL_Surface* glyphs = TTF_RenderUTF8_Solid(opened, text.c_str(), {255, 255, 0, 255});
        // The height has to be read before the face is closed. The rendered glyphs are a surface
        // of their own and remain valid until freed.
        const int height = TTF_FontHeight(opened);
        TTF_CloseFont(opened);
        ASSERT_NE(glyphs, nullptr);
        // Both surfaces are reused for all sizes, so the previous text is cleared from each.
        drawn.Fill(clBlack);
        expected.Fill(clBlack);
        canvas.FontSize = points;
        EXPECT_EQ(canvas.TextWidth(text), width) << points << " points";
        EXPECT_EQ(fonts.CellHeight(points), height) << points << " points";
        canvas.TextOut(2, 1, text);
        SDL_Rect at{2, 1, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, SdlAccess::PixelsOf(expected), &at);
        SDL_FreeSurface(glyphs);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 240; ++x) {
                ASSERT_EQ(drawn.PixelAt(x, y), expected.PixelAt(x, y))
                    << points << " points, pixel " << x << "," << y;
            }
        }
    }
}

TEST(TextCanvas, WithoutFontsOrPixelsNothingIsDrawn) {
    FontLibrary fonts;
    Surface none;
    // Each canvas lacks one of the two things drawing needs: this one has fonts but no pixels, the
    // other pixels but no fonts.
    TextCanvas withoutPixels(none, &fonts);
    Surface surface = Surface::Create(10, 10, PixelDepth::Bits32, nullptr);
    TextCanvas withoutFonts(surface, nullptr);
    EXPECT_FALSE(withoutPixels.Draws());
    EXPECT_FALSE(withoutFonts.Draws());
    EXPECT_EQ(withoutFonts.TextWidth("7"), 0);
    // A new canvas has a solid white brush, so a cell filled by mistake would turn this black
    // pixel white.
    surface.Fill(clBlack);
    withoutFonts.TextOut(0, 0, "7");
    EXPECT_EQ(surface.PixelAt(0, 0), Rgb{});
    EXPECT_TRUE(withoutFonts.InUse()) << "a text call takes up the canvas all the same";
}

} // namespace
} // namespace pokorina
