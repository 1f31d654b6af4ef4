// The copy into the page's window pixels: each pixel lands in the canvas's byte order (red,
// green, blue, opaque alpha) at its place, nothing around the picture is touched, and the
// rectangle told is exactly the one holding the pixels that changed, none when none did.
#include "platform/display/CanvasOrderCopy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pokorina {
namespace {

// All four bytes are the same, so this value reads alike in either byte order. A copied pixel ends
// in the alpha byte 0xFF, so it can never be mistaken for one left alone.
constexpr std::uint32_t untouched = 0x5A5A5A5A;

// A picture and a screen for one test, in the two pixel formats the copy works between. Both
// surfaces belong to this object and are freed with it, which is why it can't be copied: a copy
// would free them a second time.
struct Surfaces {
    Surfaces(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight)
        : picture(SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32,
                                                 SDL_PIXELFORMAT_RGB888)),
          screen(SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32,
                                                SDL_PIXELFORMAT_BGR888)) {
        // The two fills differ in each byte, so the first copy changes every pixel under the
        // picture.
        SDL_FillRect(picture, nullptr, 0x00102030);
        SDL_FillRect(screen, nullptr, untouched);
    }
    ~Surfaces() {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(screen);
    }
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;

    // Writes the pixel value as given, unused top byte included. The row is found by the pitch,
    // which counts bytes and may be larger than the width times four; only then does the column
    // count in pixels. Column and row must lie within the picture, as nothing checks them.
    void SetPicturePixel(int column, int row, std::uint32_t pixel) {
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                         row * picture->pitch)[column] = pixel;
    }
    // the screen pixel's four bytes as they lie in memory
    std::array<std::uint8_t, 4> ScreenBytes(int column, int row) const {
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(
            bytes.data(),
            static_cast<const std::uint8_t*>(screen->pixels) + row * screen->pitch + column * 4, 4);
        return bytes;
    }

    SDL_Surface* picture;
    SDL_Surface* screen;
};

TEST(CanvasOrderCopy, TakesOnlyAnXrgbPictureOntoXbgrPixels) {
    Surfaces surfaces(2, 2, 2, 2);
    EXPECT_TRUE(CopiesInCanvasOrder(surfaces.picture, surfaces.screen));
    // The check has a direction: the same two surfaces are refused when swapped, and two surfaces
    // of the picture's format are refused as well.
    EXPECT_FALSE(CopiesInCanvasOrder(surfaces.screen, surfaces.picture));
    EXPECT_FALSE(CopiesInCanvasOrder(surfaces.picture, surfaces.picture));
}

TEST(CanvasOrderCopy, EachPixelLandsInCanvasByteOrderAtItsPlace) {
    // Placed at (4, 3), the picture of 3 by 2 ends exactly at the screen's right and bottom edges,
    // since 4 + 3 = 7 and 3 + 2 = 5.
    Surfaces surfaces(3, 2, 7, 5);
    surfaces.SetPicturePixel(0, 0, 0x00AABBCC);
    surfaces.SetPicturePixel(2, 1, 0xFF010203); // the unused byte is not the alpha
    const std::optional<Rect> changed =
        CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 4, 3);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(*changed, (Rect{4, 3, 3, 2}));
    using Bytes = std::array<std::uint8_t, 4>;
    EXPECT_EQ(surfaces.ScreenBytes(4, 3), (Bytes{0xAA, 0xBB, 0xCC, 0xFF}));
    EXPECT_EQ(surfaces.ScreenBytes(5, 3), (Bytes{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(surfaces.ScreenBytes(6, 4), (Bytes{0x01, 0x02, 0x03, 0xFF}));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 7; ++column) {
            // As the picture reaches the far edges, the pixels outside it are just those to the
            // left of column 4 or above row 3.
            if (column < 4 || row < 3) {
                EXPECT_EQ(surfaces.ScreenBytes(column, row), (Bytes{0x5A, 0x5A, 0x5A, 0x5A}))
                    << column << "," << row;
            }
        }
    }
}

TEST(CanvasOrderCopy, TellsTheRectangleOfTheChangedPixelsOnly) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> changedPixels; // column, row within the picture
        std::optional<Rect> expected;                  // on the screen, the picture at (2, 1)
    };
    // In the last case the changed pixels (8, 2) and (1, 6) lie at (10, 3) and (3, 7) on the
    // screen. The left edge comes from the lower row and the right edge from the upper one, giving
    // a width of 10 - 3 + 1 = 8 and a height of 7 - 3 + 1 = 5.
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"one pixel", {{5, 3}}, Rect{7, 4, 1, 1}},
        {"the pixel on the left of two", {{4, 0}}, Rect{6, 1, 1, 1}},
        {"the top-left and the bottom-right corners", {{0, 0}, {9, 7}}, Rect{2, 1, 10, 8}},
        {"a pixel on the right of one row and on the left of a lower one",
         {{8, 2}, {1, 6}},
         Rect{3, 3, 8, 5}},
    };
    for (const Case& test : cases) {
        Surfaces surfaces(10, 8, 14, 10);
        // This first copy brings the screen level with the picture, so that the next one can only
        // find the pixels set in between.
        ASSERT_TRUE(CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 2, 1).has_value());
        for (const auto& [column, row] : test.changedPixels) {
            surfaces.SetPicturePixel(column, row, 0x00FFFFFF);
        }
        EXPECT_EQ(CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 2, 1), test.expected)
            << test.what;
        // The copy before must have stored the changes as well as told them, or they would be told
        // again here.
        EXPECT_EQ(CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 2, 1), std::nullopt)
            << test.what << ", copied again";
    }
}

TEST(CanvasOrderCopy, TellsTheLastPixelOfAnOddRowAlone) {
    // With five columns the last pixel has no neighbour to make up a pair, and (4, 1) is also the
    // very last pixel of the picture.
    Surfaces surfaces(5, 2, 5, 2);
    ASSERT_TRUE(CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 0, 0).has_value());
    surfaces.SetPicturePixel(4, 1, 0x00FFFFFF);
    EXPECT_EQ(CopyChangesInCanvasOrder(surfaces.picture, surfaces.screen, 0, 0),
              (Rect{4, 1, 1, 1}));
    EXPECT_EQ(surfaces.ScreenBytes(4, 1), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

} // namespace
} // namespace pokorina
