// The whole-pixel scale: the largest factor whose window fits the desktop, and the largest
// factor by which the picture fits the screen in full screen.
#include "platform/window/WindowScale.h"

#include <gtest/gtest.h>

namespace pokorina {
namespace {

// Tables of desktop and screen sizes are run through the two scale functions for a 320 x 240
// picture. The window scale has to leave room for the borders and is capped at LargestWindowScale,
// while the full-screen factor takes neither borders nor a cap. Both are expected to be 1 where
// not even the plain picture fits.
struct FitCase {
    const char* desktop;
    int usableWidth;
    int usableHeight;
    WindowBorders borders;
    int expected;
};

TEST(WindowScale, FitPicksTheLargestWindowThatFitsBorderIncluded) {
    const WindowBorders none{};
    const WindowBorders titleBar{30, 1, 1, 1};
    // At 3x the picture takes 960 x 720, so a 720-high desktop allows 3 without a border and 2
    // with one. The 8K row is the one that proves the cap: 18x would fit there, whereas on 4K the
    // title bar alone already rules out 9x.
    const FitCase cases[] = {
        {"1080p with a 32-pixel panel", 1920, 1048, titleBar, 4},
        {"1080p, no border", 1920, 1080, none, 4},
        {"720 high exactly: 3x fits only without a border", 1280, 720, none, 3},
        {"720 high with a title bar", 1280, 720, titleBar, 2},
        {"960 wide exactly", 960, 1000, none, 3},
        {"one pixel short of 960", 959, 1000, none, 2},
        {"width decides, height would allow more", 700, 2000, none, 2},
        {"4K desktop stops at the largest scale", 3840, 2160, titleBar, 8},
        {"8K desktop still stops at the largest scale", 7680, 4320, none, 8},
        {"smaller than the picture", 300, 200, titleBar, 1},
        {"nothing usable", 0, 0, none, 1},
        {"wide borders take a step away", 1280, 960, WindowBorders{40, 20, 20, 20}, 3},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(
            FittingScale(320, 240, c.borders, c.usableWidth, c.usableHeight, LargestWindowScale),
            c.expected)
            << c.desktop;
    }
}

TEST(WindowScale, FullScreenEnlargesByTheLargestWholeFactorThatFits) {
    struct Case {
        int width;
        int height;
        int expected;
    };
    // The smaller quotient decides: 3840 / 320 is 12 but 2160 / 240 is 9, hence 9.
    const Case cases[] = {
        {320, 240, 1},   {640, 480, 2},   {1024, 768, 3},  {1280, 1024, 4},
        {1920, 1080, 4}, {2560, 1440, 6}, {3840, 2160, 9}, {300, 200, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeFactorWithin(320, 240, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace pokorina
