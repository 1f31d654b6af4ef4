// Reduced flashing: which drawn celebration picture is shown, frame by frame.
#include "presentation/ReducedFlashing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokorina {
namespace {

// Pictures by letter: a is the plain panel, b the flash panel, c and d the same with the dancer.
CelebrationPicture Picture(char letter) {
    return {letter == 'b' || letter == 'd' ? 1 : 0, letter == 'c' || letter == 'd'};
}

// The inverse of Picture for patterns 0 and 1: the flash panel with the dancer gives 'a' + 1 + 2 =
// 'd'.
char Letter(const CelebrationPicture& picture) {
    return static_cast<char>('a' + picture.PanelPattern + (picture.Dancer ? 2 : 0));
}

// One letter is one frame. The same object takes them all, so a hold started early in the string
// still counts later.
std::string ShownFor(ReducedFlashing& flashing, const std::string& drawn) {
    std::string shown;
    for (const char letter : drawn) {
        shown += Letter(flashing.Shown(Picture(letter)));
    }
    return shown;
}

TEST(ReducedFlashing, WithoutItEveryDrawnPictureIsShown) {
    ReducedFlashing asDrawn(false);
    EXPECT_EQ(ShownFor(asDrawn, "abcdbadcaabb"), "abcdbadcaabb");
}

TEST(ReducedFlashing, AShownPictureStaysTwentyOneFramesBeforeTheNextDrawnOneReplacesIt) {
    struct Case {
        const char* what;
        std::string drawn;
        std::string shown;
    };
    // Parentheses are needed: braces would pick the constructor that takes a list of characters.
    const auto run = [](char letter, int frames) { return std::string(frames, letter); };
    // In the flicker case b fills frames 1 to 21, frame 22 shows the c drawn there, and frame 43
    // the a; the d of frame 44 comes too early and is not shown.
    const Case cases[] = {
        {"the first change comes at once", "bbba", "bbbb"},
        {"a flicker every frame shows every twenty-first drawing",
         "b" + run('a', 20) + "c" + run('d', 20) + "a" + "d",
         run('b', 21) + run('c', 21) + "a" + "a"},
        {"a picture drawn once before the hold ends is never shown",
         "b" + run('b', 19) + "c" + run('b', 5), run('b', 26)},
        {"after a long hold a new picture shows at once", "b" + run('b', 40) + "d" + "a",
         run('b', 41) + "d" + "d"},
        {"the plain panel waits like any picture", "d" + run('a', 25), run('d', 21) + run('a', 5)},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no hold carries over.
        ReducedFlashing reduced(true);
        EXPECT_EQ(ShownFor(reduced, c.drawn), c.shown) << c.what;
    }
}

} // namespace
} // namespace pokorina
