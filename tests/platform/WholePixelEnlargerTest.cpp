// The whole-pixel enlarger: every screen pixel of the enlarged picture shows the picture pixel
// whose block it lies in, and nothing around the picture is touched, at every factor, for
// widths that leave a part of a row over after whole steps of eight, and at odd places.
#include "platform/display/WholePixelEnlarger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pokorina {
namespace {

constexpr std::uint32_t untouched = 0xDEADBEEF;

std::uint32_t PicturePixel(int column, int row) {
    return 0x00010000u * static_cast<std::uint32_t>(row + 1) + static_cast<std::uint32_t>(column);
}

SDL_Surface* Filled(int width, int height, bool picture) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(
            static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
        for (int column = 0; column < width; ++column) {
            pixels[column] = picture ? PicturePixel(column, row) : untouched;
        }
    }
    return surface;
}

// the first screen pixel that differs from what the enlarged picture shows there, as text
std::string FirstWrongPixel(SDL_Surface* screen, int width, int height, int x, int y, int factor) {
    for (int row = 0; row < screen->h; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(screen->pixels) + row * screen->pitch);
        for (int column = 0; column < screen->w; ++column) {
            const bool inside =
                column >= x && column < x + width * factor && row >= y && row < y + height * factor;
            const std::uint32_t expected =
                inside ? PicturePixel((column - x) / factor, (row - y) / factor) : untouched;
            if (pixels[column] != expected) {
                return "screen (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            }
        }
    }
    return "";
}

TEST(WholePixelEnlarger, EveryScreenPixelShowsItsBlocksPicturePixel) {
    const int widths[] = {1, 3, 7, 8, 9, 16, 17, 31, 33};
    struct Place {
        int x;
        int y;
    };
    const Place places[] = {{0, 0}, {1, 0}, {3, 5}, {7, 2}};
    for (int factor = 1; factor <= 8; ++factor) {
        for (const int width : widths) {
            for (const Place place : places) {
                const int height = 3;
                SDL_Surface* picture = Filled(width, height, true);
                // a margin on every side, and a pitch wider than the enlarged rows
                SDL_Surface* screen =
                    Filled(place.x + width * factor + 5, place.y + height * factor + 2, false);
                EnlargeWholePixels(picture, screen, place.x, place.y, factor);
                EXPECT_EQ(FirstWrongPixel(screen, width, height, place.x, place.y, factor), "")
                    << "factor " << factor << ", width " << width << ", at (" << place.x << ", "
                    << place.y << ")";
                SDL_FreeSurface(screen);
                SDL_FreeSurface(picture);
            }
        }
    }
}

TEST(WholePixelEnlarger, PortableRowWritesEachPixelFactorTimesAndNoMore) {
    const std::uint32_t row[] = {10, 20, 30};
    std::vector<std::uint32_t> out(3 * 4 + 1, untouched);
    RepeatPixelsPortably(row, 3, 4, out.data());
    const std::vector<std::uint32_t> expected{10, 10, 10, 10, 20, 20,       20,
                                              20, 30, 30, 30, 30, untouched};
    EXPECT_EQ(out, expected);
}

} // namespace
} // namespace pokorina
