// The play frame drawn into memory with the real pictures: reel windows, lamps, panel, dancer,
// numbers and the overlay, layer by layer.
#include "presentation/PlayScreen.h"

#include "platform/display/MemoryDisplay.h"
#include "platform/surfaces/ImageList.h"
#include "platform/text/FontLibrary.h"
#include "presentation/Catalogue.h"
#include "presentation/ReelSurfaces.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pokorina {
namespace {

using pokorina::testing::ScriptedRandom;

// The fixture draws a play frame on a memory display and compares it with one put together by
// ExpectedFrame. In SetUp the pictures are loaded before the display that uses them is
// initialised. Each test gets its own record, canvas and pictures, so no setting carries over
// between tests.
class PlayScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        AddGamePictures(images);
        display.Images = &images;
        display.Initialize();
        for (int line = 1; line <= LineCount; ++line) {
            record.LineLamp[line] = 2 * (line - 1);
        }
        record.GameState = gsPlay;
    }

    // The frame as it must come out, layer by layer, drawn here by hand: the panel pattern,
    // the lamps at their places, the dancer if it shows, then the two numbers right-aligned.
    Surface ExpectedFrame(int panel, bool dancer) {
        Surface frame = Surface::Create(Display::SurfaceWidth, Display::SurfaceHeight,
                                        PixelDepth::Bits32, nullptr);
        frame.Fill(clBlack);
        images.Draw(imgPanel, frame, 0, 0, panel);
        const int lampY[LineCount] = {149, 109, 189, 89, 209};
        // From top to bottom, at y 89, 109, 149, 189 and 209.
        for (int line : {4, 2, 1, 3, 5}) {
            // The pattern comes from ShownLampPattern itself, so a wrong blink would not show
            // here; the blink test covers it.
            images.Draw(imgLamp, frame, 3, lampY[line - 1], ShownLampPattern(record, line));
        }
        if (dancer) {
            images.Draw(imgDancer, frame, 29, 0, 0);
        }
        TextCanvas text(frame, &fonts);
        text.Brush = bsClear;
        text.FontColour = clRed;
        const std::string coins = std::to_string(record.Coins);
        const std::string win = std::to_string(record.WinDisplay);
        text.FontSize = 14;
        // The text's cell ends just before x 300 whatever its width: 30 pixels wide, it would
        // start at 270. The win number ends before 286 in the same way.
        text.TextOut(300 - fonts.TextWidth(coins, 14), 192, coins);
        text.FontSize = 10;
        text.TextOut(286 - fonts.TextWidth(win, 10), 155, win);
        return frame;
    }

    ::testing::AssertionResult BackSurfaceEquals(const Surface& expected) {
        for (int y = 0; y < Display::SurfaceHeight; ++y) {
            for (int x = 0; x < Display::SurfaceWidth; ++x) {
                if (display.BackSurface().PixelAt(x, y) != expected.PixelAt(x, y)) {
                    return ::testing::AssertionFailure()
                           << "the frames differ at " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    void Draw(ScriptedRandom& random) {
        DrawPlayFrame(record, random, asDrawn, display.BackSurface(), display.Canvas(), images);
    }

    // The fonts and images are declared before the display, which is given pointers to them, so
    // they are built first and destroyed last.
    FontLibrary fonts;
    ImageList images;
    MemoryDisplay display{&fonts};
    GameRecord record;
    // Switched off, so it passes on the drawn pictures unchanged.
    ReducedFlashing asDrawn{false};
};

TEST_F(PlayScreen, ReelWindowsCopyRowsPositionToPositionPlus138) {
    ReelSurfaces strips;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        strips[reel] =
            Surface::Create(ReelStripWidth, ReelStripHeight, PixelDepth::Bits32, nullptr);
        for (int row = 0; row < ReelStripHeight; ++row) {
            // Red and green carry the row and blue the reel, so a pixel names the strip and row it
            // was copied from.
            strips[reel].FillRect(
                {0, row, ReelStripWidth, 1},
                ColourOf({static_cast<std::uint8_t>(row & 0xFF),
                          static_cast<std::uint8_t>(row >> 8), static_cast<std::uint8_t>(reel)}));
        }
    }
    // The last position shows rows 309 to 447.
    for (int position : {30, 175, 309}) {
        display.BackSurface().Fill(clWhite);
        // All three windows are drawn before any is checked, so one that spills into its neighbour
        // is noticed.
        for (int reel = 1; reel <= ReelCount; ++reel) {
            DrawReelWindow(display.BackSurface(), strips, reel, position);
        }
        for (int reel = 1; reel <= ReelCount; ++reel) {
            // The windows start at x 33, 97 and 161. The loops go one pixel beyond each side,
            // where the white fill must remain.
            const int left = 64 * reel - 31;
            for (int y = 89; y <= 229; ++y) {
                for (int x = left - 1; x <= left + ReelStripWidth; ++x) {
                    const bool inside =
                        x >= left && x < left + ReelStripWidth && y >= 90 && y <= 228;
                    // Position 175 at y 228 gives row 313, that is red 57 and green 1.
                    const int row = position + y - 90;
                    const Rgb expected = inside ? Rgb{static_cast<std::uint8_t>(row & 0xFF),
                                                      static_cast<std::uint8_t>(row >> 8),
                                                      static_cast<std::uint8_t>(reel)}
                                                : RgbOf(clWhite);
                    ASSERT_EQ(display.BackSurface().PixelAt(x, y), expected)
                        << "position " << position << " reel " << reel << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(PlayScreen, APaidLampBlinksOnlyWhileIdleOrPayingOut) {
    // The lamp is set once, before the loop. Frame 40 must show it lit again after 39 showed it
    // off, so blinking may change only the shown pattern, not the record.
    record.LineLamp[1] = 1;
    record.LineWon[1] = 1;
    struct Blink {
        std::int32_t phase;
        std::int32_t frameCount;
        std::int32_t shown;
    };
    for (const Blink blink :
         {Blink{phIdle, 29, 1}, Blink{phIdle, 30, 0}, Blink{phIdle, 39, 0}, Blink{phIdle, 40, 1},
          Blink{phPayout, 5, 0}, Blink{phStop2, 30, 1}, Blink{phSettle, 0, 1}}) {
        record.Phase = blink.phase;
        record.FrameCount = blink.frameCount;
        EXPECT_EQ(ShownLampPattern(record, 1), blink.shown)
            << "phase " << blink.phase << " frame " << blink.frameCount;
        EXPECT_EQ(ShownLampPattern(record, 2), 2) << "an unpaid lamp never blinks";
    }
}

TEST_F(PlayScreen, LayersInOrderWithOneDrawForThePanelWithoutTheFlash) {
    record.LineLamp[1] = 1;
    record.LineLamp[4] = 7;
    record.LineWon[4] = 1;
    record.FrameCount = 3;
    // Without the flash the panel still takes one draw, from a range of 1, so the script must
    // offer it.
    ScriptedRandom random{{1, 0}};
    // DrawPlayFrame gets no strips, so the area of the reel windows is left to the fill, black as
    // in ExpectedFrame.
    display.BackSurface().Fill(clBlack);
    Draw(random);
    EXPECT_TRUE(random.AllDrawn());
    EXPECT_TRUE(BackSurfaceEquals(ExpectedFrame(0, false)));
}

TEST_F(PlayScreen, TheFlashDrawsThePanelPatternThenTheDancer) {
    record.BonusFlash = 1;
    for (const auto& [panel, dancer] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{1, 0}}) {
        display.BackSurface().Fill(clBlack);
        // The number for the panel is drawn before the one for the dancer. The pairs (0, 1) and
        // (1, 0) would come out exchanged if that order changed.
        ScriptedRandom random{{2, panel}, {2, dancer}};
        Draw(random);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_TRUE(BackSurfaceEquals(ExpectedFrame(panel, dancer == 1)))
            << "panel " << panel << " dancer " << dancer;
    }
}

TEST_F(PlayScreen, NumbersEndAtTheirBoxesRightEdge) {
    for (const auto& [coins, win] : {std::pair{7, 0}, std::pair{12345, 200}, std::pair{-40, 5}}) {
        record.Coins = coins;
        record.WinDisplay = win;
        display.BackSurface().Fill(clBlack);
        ScriptedRandom random{{1, 0}};
        Draw(random);
        EXPECT_TRUE(BackSurfaceEquals(ExpectedFrame(0, false))) << coins << " / " << win;
        // The last digit may leave a few empty columns in its cell, hence a span of 294 to 299 and
        // not one exact column.
        int rightmostRed = -1;
        for (int y = 192; y < 212; ++y) {
            for (int x = 242; x < 320; ++x) {
                if (display.BackSurface().PixelAt(x, y) == RgbOf(clRed)) {
                    rightmostRed = std::max(rightmostRed, x);
                }
            }
        }
        EXPECT_GE(rightmostRed, 294) << "the coin count ends at the box's right edge";
        EXPECT_LE(rightmostRed, 299);
    }
}

TEST_F(PlayScreen, TheOverlayCellTakesTheCanvasBrushColour) {
    record.DiagnosticOverlay = 1;
    record.Setting = 6;
    record.Mode = 8;
    ScriptedRandom first{{1, 0}};
    Draw(first);
    EXPECT_EQ(display.BackSurface().PixelAt(0, 0), RgbOf(clWhite))
        << "a new canvas's brush is white";
    EXPECT_EQ(display.Canvas().Brush, bsSolid);
    // MenuScreenTest shows that the menu leaves this colour on the brush; here it is set by hand.
    display.Canvas().BrushColour = clRed;
    ScriptedRandom second{{1, 0}};
    Draw(second);
    EXPECT_EQ(display.BackSurface().PixelAt(0, 0), RgbOf(clRed))
        << "after the menu the cell is red";
    EXPECT_FALSE(display.Canvas().InUse()) << "the canvas is released after the frame";
}

} // namespace
} // namespace pokorina
