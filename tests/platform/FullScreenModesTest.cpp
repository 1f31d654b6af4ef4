/*
 * Checks ChooseFullScreenMode against a table of offered modes, the mode asked for and the mode
 * expected. An exact match wins. Otherwise only modes of the asked depth that are large enough
 * count, with 4:3 ones before the rest and then the smallest by width and height. When none fits,
 * the result is empty.
 */
#include "platform/display/FullScreenModes.h"

#include <gtest/gtest.h>

#include <vector>

namespace pokorina {
namespace {

// Lists each size at 32, 16 and 8 bits, keeping the order of the sizes, so that in most cases the
// depth rules out no size and the shape and size decide.
std::vector<ScreenMode> AtEveryDepth(std::initializer_list<std::pair<int, int>> sizes) {
    std::vector<ScreenMode> modes;
    for (const auto& [width, height] : sizes) {
        for (int bits : {32, 16, 8}) {
            modes.push_back({width, height, bits});
        }
    }
    return modes;
}

struct ModeCase {
    const char* name;
    std::vector<ScreenMode> offered;
    ScreenMode asked;
    // Empty when no offered mode will do, as with 640 x 480 at 32 bits when 8 bits are asked.
    std::optional<ScreenMode> chosen;
};

TEST(ChooseFullScreenMode, FollowsTheModeRule) {
    const std::vector<ModeCase> cases = {
        {"exact mode offered",
         AtEveryDepth({{1920, 1080}, {320, 240}, {640, 480}}),
         {320, 240, 16},
         ScreenMode{320, 240, 16}},
        {"smallest 4:3 mode is 640 x 480",
         AtEveryDepth({{1920, 1080}, {1280, 720}, {800, 600}, {640, 480}}),
         {320, 240, 8},
         ScreenMode{640, 480, 8}},
        {"4:3 preferred over a smaller wide mode",
         AtEveryDepth({{1280, 1024}, {1024, 768}, {800, 450}}),
         {320, 240, 16},
         ScreenMode{1024, 768, 16}},
        {"no 4:3 mode: the first large enough",
         AtEveryDepth({{1920, 1080}, {1366, 768}, {1280, 720}}),
         {320, 240, 16},
         ScreenMode{1280, 720, 16}},
        {"width before height",
         AtEveryDepth({{1280, 960}, {1280, 720}, {1600, 1200}}),
         {640, 480, 16},
         ScreenMode{1280, 960, 16}},
        {"the asked depth only",
         {{640, 480, 32}, {800, 600, 16}},
         {320, 240, 16},
         ScreenMode{800, 600, 16}},
        {"nothing large enough", AtEveryDepth({{300, 200}}), {320, 240, 16}, std::nullopt},
        {"no mode of the depth", {{640, 480, 32}}, {320, 240, 8}, std::nullopt},
        {"no modes at all", {}, {320, 240, 16}, std::nullopt},
    };
    for (const ModeCase& mode : cases) {
        EXPECT_EQ(ChooseFullScreenMode(mode.offered, mode.asked), mode.chosen) << mode.name;
    }
}

} // namespace
} // namespace pokorina
