// At 16 bits per pixel (RGB565) every way a colour reaches the screen shows the nearest colour
// the format has: fills, pictures of every depth, keyed pictures and texts alike. The nearest is
// found here by trying every level.
#include "platform/SdlAccess.h"
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace pokorina {
namespace {

// The least distance from `value` to the 8-bit value of any level of the RGB565 channel that
// has `mask`, as SDL reads the level back: every level is tried.
int LeastDistance(std::uint8_t value, Uint32 mask) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
    const int shift = __builtin_ctz(mask);
    int least = 256;
    for (Uint32 level = 0; level <= mask >> shift; ++level) {
        Rgb shown;
        SDL_GetRGB(level << shift, format, &shown.red, &shown.green, &shown.blue);
        const std::uint8_t channel = mask == 0xF800u   ? shown.red
                                     : mask == 0x07E0u ? shown.green
                                                       : shown.blue;
        least = std::min(least, std::abs(static_cast<int>(channel) - static_cast<int>(value)));
    }
    SDL_FreeFormat(format);
    return least;
}

// whether a pixel shows the nearest colour RGB565 has to `colour`, channel by channel (where
// two levels are equally near, either)
testing::AssertionResult ShowsTheNearest(Rgb shown, Rgb colour) {
    const struct {
        const char* name;
        std::uint8_t shown;
        std::uint8_t wanted;
        Uint32 mask;
    } channels[] = {{"red", shown.red, colour.red, 0xF800u},
                    {"green", shown.green, colour.green, 0x07E0u},
                    {"blue", shown.blue, colour.blue, 0x001Fu}};
    for (const auto& channel : channels) {
        const int distance = std::abs(channel.shown - channel.wanted);
        if (distance != LeastDistance(channel.wanted, channel.mask)) {
            return testing::AssertionFailure()
                   << channel.name << " " << int{channel.wanted} << " shown as "
                   << int{channel.shown} << ", " << distance << " off where the nearest level is "
                   << LeastDistance(channel.wanted, channel.mask) << " off";
        }
    }
    return testing::AssertionSuccess();
}

// Colour number v of the tests: every value of every channel comes once.
Rgb TestColour(int v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
            static_cast<std::uint8_t>((v * 7 + 3) % 256)};
}

TEST(NearestColourAt16Bits, TheSearchFindsTheNearestLevel) {
    // 7 drops to level 0 (black), but level 1 (8) is 1 off; 255 is a level of every channel
    EXPECT_EQ(LeastDistance(7, 0x001Fu), 1);
    EXPECT_EQ(LeastDistance(3, 0x001Fu), 3);
    EXPECT_EQ(LeastDistance(255, 0x07E0u), 0);
    EXPECT_FALSE(ShowsTheNearest({0, 0, 0}, {7, 0, 0}));
    EXPECT_TRUE(ShowsTheNearest({8, 0, 0}, {7, 0, 0}));
}

TEST(NearestColourAt16Bits, FillsShowTheNearestColour) {
    Surface surface = Surface::Create(4, 1, PixelDepth::Bits16, nullptr);
    for (int v = 0; v < 256; ++v) {
        const Rgb colour = TestColour(v);
        surface.Fill(ColourOf(colour));
        ASSERT_TRUE(ShowsTheNearest(surface.PixelAt(0, 0), colour)) << "fill of colour " << v;
        surface.FillRect({2, 0, 1, 1}, ColourOf(TestColour(255 - v)));
        ASSERT_TRUE(ShowsTheNearest(surface.PixelAt(2, 0), TestColour(255 - v)))
            << "rectangle of colour " << 255 - v;
    }
}

// A stored BMP file of a 256 x 1 picture, pixel v in colour v; at 8 bits through a colour table.
std::vector<std::uint8_t> EveryTestColourPicture(PixelDepth depth) {
    const bool tabled = depth == PixelDepth::Bits8;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
        0, 256, 1, tabled ? 8 : 24, tabled ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_BGR24);
    if (tabled) {
        std::vector<SDL_Color> colours;
        for (int v = 0; v < 256; ++v) {
            const Rgb rgb = TestColour(v);
            colours.push_back({rgb.red, rgb.green, rgb.blue, 255});
        }
        SDL_SetPaletteColors(picture->format->palette, colours.data(), 0, 256);
    }
    auto* pixels = static_cast<Uint8*>(picture->pixels);
    for (int v = 0; v < 256; ++v) {
        const Rgb rgb = TestColour(v);
        if (tabled) {
            pixels[v] = static_cast<Uint8>(v);
        } else {
            pixels[3 * v] = rgb.blue;
            pixels[3 * v + 1] = rgb.green;
            pixels[3 * v + 2] = rgb.red;
        }
    }
    std::vector<std::uint8_t> file(64 + 1024 + 256 * 3);
    SDL_RWops* stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    EXPECT_EQ(SDL_SaveBMP_RW(picture, stream, 0), 0) << SDL_GetError();
    file.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(picture);
    return file;
}

TEST(NearestColourAt16Bits, PicturesPlainOrKeyedShowTheNearestColour) {
    // No test colour comes near aqua, so the keyed picture draws every pixel too.
    for (const PixelDepth pictureDepth : {PixelDepth::Bits32, PixelDepth::Bits8}) {
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(pictureDepth == PixelDepth::Bits8 ? "8-bit" : "24-bit") +
                         (keyed ? " keyed" : " plain") + " picture");
            ImageList images;
            images.Add("every colour", EveryTestColourPicture(pictureDepth), 0, 0, keyed, clAqua);
            images.Load(PixelDepth::Bits16, nullptr);
            Surface screen = Surface::Create(256, 1, PixelDepth::Bits16, nullptr);
            screen.Fill(clAqua);
            images.Draw(0, screen, 0, 0, 0);
            for (int v = 0; v < 256; ++v) {
                ASSERT_TRUE(ShowsTheNearest(screen.PixelAt(v, 0), TestColour(v))) << "colour " << v;
            }
        }
    }
}

TEST(NearestColourAt16Bits, AColourThatOnlyDroppingBitsMakesTheKeyIsDrawn) {
    // (255, 255, 7) loses its blue when the low bits are dropped and becomes the yellow key;
    // its nearest colour has blue level 1 and is drawn.
    const Rgb nearYellow{255, 255, 7};
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 24, SDL_PIXELFORMAT_BGR24);
    auto* pixel = static_cast<Uint8*>(picture->pixels);
    pixel[0] = nearYellow.blue;
    pixel[1] = nearYellow.green;
    pixel[2] = nearYellow.red;
    std::vector<std::uint8_t> file(128);
    SDL_RWops* stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    ASSERT_EQ(SDL_SaveBMP_RW(picture, stream, 0), 0) << SDL_GetError();
    file.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(picture);

    ImageList images;
    images.Add("near yellow", file, 0, 0, true, clYellow);
    images.Load(PixelDepth::Bits16, nullptr);
    Surface screen = Surface::Create(1, 1, PixelDepth::Bits16, nullptr);
    screen.Fill(clBlue);
    images.Draw(0, screen, 0, 0, 0);
    EXPECT_TRUE(ShowsTheNearest(screen.PixelAt(0, 0), nearYellow));
}

TEST(NearestColourAt16Bits, TextsAndTheirCellsShowTheNearestColour) {
    FontLibrary fonts;
    Surface screen = Surface::Create(60, 24, PixelDepth::Bits16, nullptr);
    TextCanvas canvas(screen, &fonts);
    canvas.FontSize = 14;
    canvas.Brush = bsSolid;
    for (int v = 0; v < 256; ++v) {
        const Rgb font = TestColour(v);
        const Rgb cell = TestColour(255 - v);
        canvas.FontColour = ColourOf(font);
        canvas.BrushColour = ColourOf(cell);
        canvas.TextOut(0, 0, "8888");
        const int width = fonts.TextWidth("8888", 14);
        int glyphPixels = 0;
        for (int y = 0; y < fonts.CellHeight(14); ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb shown = screen.PixelAt(x, y);
                if (ShowsTheNearest(shown, font) && !ShowsTheNearest(shown, cell)) {
                    ++glyphPixels;
                } else {
                    ASSERT_TRUE(ShowsTheNearest(shown, cell))
                        << "colour " << v << " at " << x << "," << y;
                }
            }
        }
        ASSERT_GT(glyphPixels, 20) << "the glyphs of colour " << v;
    }
}

} // namespace
} // namespace pokorina
