/*
 * Checks the menu drawn by DrawMenuScreen, pixel by pixel, on a MemoryDisplay. A fixture holds the
 * display, the reel strips and the game record; a test sets the record, draws with a
 * ScriptedRandom and then reads the back surface, the canvas settings or the record. Strips
 * painted with one colour per row make the scrolling traceable, while the text tests leave the
 * strips empty and look at the colours of text cells. Canvas settings outlive a draw, so tests
 * that depend on them start each case on a new display.
 */
#include "presentation/MenuScreen.h"

#include "platform/display/MemoryDisplay.h"
#include "platform/surfaces/ImageList.h"
#include "platform/text/FontLibrary.h"
#include "presentation/PasswordScreen.h"
#include "presentation/PlayScreen.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pokorina {
namespace {

using pokorina::testing::ScriptedRandom;
using Colours = std::set<ColourValue>;

constexpr int screenWidth = Display::SurfaceWidth;
constexpr int screenHeight = Display::SurfaceHeight;
constexpr std::int32_t hintColourRange = 65535;
const std::string fullScreenHelp = "[Alt]+[F8]でﾌﾙｽｸﾘｰﾝ切替";

// The columns of reels 1, 2 and 3 start at x 55, 135 and 215.
int ColumnLeft(int reel) {
    return 80 * reel - 25;
}

// Every row of every strip has its own colour, so a screen pixel tells where it came from.
Rgb StripRowColour(int reel, int row) {
    // Red holds the low byte of the row and green the rest plus the reel: row 269 of reel 2 gives
    // red 13 and green 129. The constant blue keeps each strip pixel different from the black
    // beside it.
    return {static_cast<std::uint8_t>(row & 0xFF),
            static_cast<std::uint8_t>(64 * reel + (row >> 8)), 200};
}

// the colours found in a rectangle of a surface
Colours ColoursIn(const Surface& surface, Rect area) {
    Colours found;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            found.insert(ColourOf(surface.PixelAt(x, y)));
        }
    }
    return found;
}

// Row y of reel k's column shows loop row (280 - h + y) mod 280 of strip k; the screen
// columns beside it stay black.
::testing::AssertionResult ColumnShowsLoop(const Surface& back, int reel, int h) {
    const int left = ColumnLeft(reel);
    for (int y = 0; y < screenHeight; ++y) {
        // Adding 280 before taking h away keeps the value from going negative for h up to 280. For
        // h = 250 the screen runs from row 30 at the top to row 269 at y = 239.
        const int row = (280 - h + y) % 280;
        for (int x = left; x < left + ReelStripWidth; ++x) {
            if (back.PixelAt(x, y) != StripRowColour(reel, row)) {
                return ::testing::AssertionFailure() << "reel " << reel << " at (" << x << ", " << y
                                                     << ") does not show strip row " << row;
            }
        }
        if (back.PixelAt(left - 1, y) != Rgb{} || back.PixelAt(left + ReelStripWidth, y) != Rgb{}) {
            return ::testing::AssertionFailure() << "reel " << reel << " spills beside its column "
                                                 << "in row " << y;
        }
    }
    return ::testing::AssertionSuccess();
}

// The menu on a memory display at 32 bits per pixel, so every colour reads back exactly.
class MenuScreenTest : public ::testing::Test {
  protected:
    // One font library serves the whole suite. The displays are built on its raw pointer, so it is
    // released only after the last test's fixture is gone.
    static void SetUpTestSuite() { fonts = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts.reset(); }

    void SetUp() override { NewDisplay(); }

    // a new display, with a new back surface and a new canvas
    void NewDisplay() {
        // The assignment destroys the previous display, so references taken earlier from Back() or
        // Canvas() are dead after this call.
        display = std::make_unique<MemoryDisplay>(fonts.get());
        display->MemoryDepth = PixelDepth::Bits32;
        display->Initialize();
    }

    void FillStripsWithRowColours() {
        CreateReelSurfaces(strips, *display);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            for (int row = 0; row < ReelStripHeight; ++row) {
                strips[reel].FillRect({0, row, ReelStripWidth, 1},
                                      ColourOf(StripRowColour(reel, row)));
            }
        }
    }

    void DrawMenu(ScriptedRandom& random) {
        DrawMenuScreen(record, random, display->BackSurface(), display->Canvas(), strips);
    }

    Surface& Back() { return display->BackSurface(); }
    TextCanvas& Canvas() { return display->Canvas(); }

    static inline std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<MemoryDisplay> display;
    ReelSurfaces strips; // without pixels unless filled: the copies then draw nothing
    GameRecord record;
};

// Scroll of one reel before drawing and after it: after one frame in the first test that uses it,
// after two in the second.
struct ScrollCase {
    int reel;
    std::int32_t before;
    std::int32_t after;
};

TEST_F(MenuScreenTest, ScrollingColumnsShowTheStripLoop) {
    FillStripsWithRowColours();
    constexpr ScrollCase cases[] = {
        {1, 0, 1},     {2, 0, 2},     {3, 0, 3},     // the first menu tick after a start
        {1, 249, 250}, {2, 248, 250}, {3, 247, 250}, // strip rows 30..269
        {1, 279, 280}, {2, 278, 280}, {3, 277, 280}, // strip rows 0..239, the second copy empty
        {3, 279, 2},   {1, 280, 1},   {2, 279, 1},   // the wraps
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reel " << c.reel << " from " << c.before);
        record = GameRecord{};
        // The overlay keeps the menu texts away, which would otherwise cover strip pixels and ask
        // the random source for a colour.
        record.DiagnosticOverlay = 1;
        record.Reels[c.reel].MenuScroll = c.before;
        ScriptedRandom random;

        DrawMenu(random);

        for (int reel = 1; reel <= ReelCount; ++reel) {
            // The record is fresh, so the other reels go from 0 to their own number in this one
            // frame.
            const std::int32_t h = reel == c.reel ? c.after : reel;
            EXPECT_EQ(record.Reels[reel].MenuScroll, h) << "reel " << reel;
            EXPECT_TRUE(ColumnShowsLoop(Back(), reel, h));
        }
    }
}

TEST_F(MenuScreenTest, ColumnsMoveDownByTheirReelNumberAcrossTheWrap) {
    FillStripsWithRowColours();
    // The scroll runs up to 280 and then starts over at 1: reel 3 goes 276, 279, 282 - 280 = 2,
    // and reel 2 goes 277, 279, 281 - 280 = 1.
    constexpr ScrollCase cases[] = {{1, 279, 1}, {2, 277, 1}, {3, 276, 2}, {3, 100, 106}};
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reel " << c.reel << " from " << c.before);
        record = GameRecord{};
        record.DiagnosticOverlay = 1;
        record.Reels[c.reel].MenuScroll = c.before;
        ScriptedRandom random;
        const int left = ColumnLeft(c.reel);

        DrawMenu(random);
        std::vector<Rgb> before;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = left; x < left + ReelStripWidth; ++x) {
                before.push_back(Back().PixelAt(x, y));
            }
        }
        DrawMenu(random);

        EXPECT_EQ(record.Reels[c.reel].MenuScroll, c.after);
        bool same = true;
        // The top rows, as many as the reel number, are new in the second frame and have no
        // earlier pixel to match. The flag ends both loops at the first mismatch, so a case gives
        // one message and not thousands.
        for (int y = c.reel; y < screenHeight && same; ++y) {
            for (int x = left; x < left + ReelStripWidth && same; ++x) {
                // Pixels were stored row by row, so the one c.reel rows higher has this index; for
                // reel 3 at y = 3 it falls in the first stored row.
                same = Back().PixelAt(x, y) ==
                       before[static_cast<std::size_t>((y - c.reel) * ReelStripWidth + x - left)];
                EXPECT_TRUE(same) << "(" << x << ", " << y << ") is not the pixel above it before";
            }
        }
    }
}

TEST_F(MenuScreenTest, WithTheOverlayOnlyTheReelsAreDrawnOnBlack) {
    FillStripsWithRowColours();
    record.DiagnosticOverlay = 1;
    record.MenuCursor = 4;
    // White and the unusual canvas settings below show whether the frame is cleared to black and
    // the canvas left alone.
    Back().Fill(clWhite);
    TextCanvas& canvas = Canvas();
    canvas.FontSize = 9;
    canvas.FontColour = clAqua;
    canvas.Brush = bsSolid;
    canvas.BrushColour = clYellow;
    ScriptedRandom random; // no hint colour is drawn

    DrawMenu(random);

    EXPECT_EQ(canvas.FontSize, 9);
    EXPECT_EQ(canvas.FontColour, clAqua);
    EXPECT_EQ(canvas.Brush, bsSolid);
    EXPECT_EQ(canvas.BrushColour, clYellow);
    EXPECT_FALSE(canvas.InUse());
    for (int x = 0; x < screenWidth; ++x) {
        // Without the upper bound, x = 295 would pass as a fourth column, since 240 % 80 is 0.
        const bool inColumn = x >= 55 && x < 265 && (x - 55) % 80 < ReelStripWidth;
        if (!inColumn) {
            EXPECT_EQ(ColoursIn(Back(), {x, 0, 1, screenHeight}), Colours{clBlack}) << "x " << x;
        }
    }
}

// Draws another screen first on the same canvas. The methods are public because std::function
// calls them from outside the class.
class MenuAfterAnotherScreenTest : public MenuScreenTest {
  public:
    void DrawPlay() {
        ScriptedRandom random{{1, 0}};
        const ImageList noPictures;
        ReducedFlashing asDrawn(false);
        DrawPlayFrame(record, random, asDrawn, Back(), Canvas(), noPictures);
    }
    void DrawPassword() { DrawPasswordScreen(record, Back(), Canvas()); }
    void DrawMenuFrame() {
        ScriptedRandom random{{hintColourRange, 99}};
        DrawMenu(random);
    }
};

struct PreviousScreen {
    const char* name;
    std::function<void(MenuAfterAnotherScreenTest&)> draw;
    // The font colour that the earlier drawing leaves on the canvas, and so the colour of the help
    // text.
    ColourValue helpColour;
};

TEST_F(MenuAfterAnotherScreenTest, FullScreenHelpKeepsTheFontColourLeftOnTheCanvas) {
    const PreviousScreen cases[] = {
        {"play screen", &MenuAfterAnotherScreenTest::DrawPlay, clRed},
        {"password screen", &MenuAfterAnotherScreenTest::DrawPassword, clAqua},
        {"new canvas", [](MenuAfterAnotherScreenTest&) {}, clWindowText},
        {"menu", &MenuAfterAnotherScreenTest::DrawMenuFrame, clWhite},
    };
    for (const PreviousScreen& c : cases) {
        SCOPED_TRACE(c.name);
        NewDisplay();
        c.draw(*this);
        ScriptedRandom random{{hintColourRange, 1234}};

        DrawMenu(random);

        const int width = fonts->TextWidth(fullScreenHelp, 14);
        // The text is centred on x 160: a width of 101 would put its left edge at 160 - 50 = 110.
        // The cell must hold no black, so its background has to be filled with blue.
        const Rect cell{160 - width / 2, 215, width, fonts->CellHeight(14)};
        EXPECT_EQ(ColoursIn(Back(), cell), (Colours{clBlue, c.helpColour}));
    }
}

// Each item is drawn twice, in blue at (100, top + 1) and over it in white at (99, top). Solid red
// behind the selected item hides the blue under the white cell; the other items have a clear
// brush, so blue and black show through.
TEST_F(MenuScreenTest, SelectedItemIsOnRedCellsAndLeavesTheBrushRed) {
    for (std::int32_t cursor = 0; cursor < MenuItemCount; ++cursor) {
        SCOPED_TRACE(::testing::Message() << "MenuCursor " << cursor);
        NewDisplay();
        record.MenuCursor = cursor;
        ScriptedRandom random{{hintColourRange, 0}};

        DrawMenu(random);

        for (int item = 0; item < MenuItemCount; ++item) {
            SCOPED_TRACE(::testing::Message() << "item " << item);
            const std::string text(MenuItems[static_cast<std::size_t>(item)]);
            const int width = fonts->TextWidth(text, 12);
            const int height = fonts->CellHeight(12);
            const int top = 25 * item + 39;
            const Rect whiteCell{99, top, width, height};
            // what the white text's cell leaves of the blue text's cell
            const Rect blueLastColumn{99 + width, top + 1, 1, height};
            const Rect blueLastRow{100, top + height, width, 1};
            if (item == cursor) {
                EXPECT_EQ(ColoursIn(Back(), whiteCell), (Colours{clRed, clWhite}));
                // Glyphs need not reach the last column, so blue is allowed here but not demanded.
                for (const ColourValue colour : ColoursIn(Back(), blueLastColumn)) {
                    EXPECT_TRUE(colour == clRed || colour == clBlue) << std::hex << colour;
                }
                EXPECT_EQ(ColoursIn(Back(), blueLastRow).count(clRed), 1u);
            } else {
                EXPECT_EQ(ColoursIn(Back(), whiteCell), (Colours{clBlack, clWhite, clBlue}));
                EXPECT_EQ(ColoursIn(Back(), blueLastRow).count(clRed), 0u);
            }
        }
        TextCanvas& canvas = Canvas();
        EXPECT_EQ(canvas.BrushColour, clRed);
        // Items after the selected one switch the brush back to clear but keep its colour. With
        // cursor 4 nothing switches it back, so it stays solid.
        EXPECT_EQ(canvas.Brush, cursor == 4 ? bsSolid : bsClear);
        EXPECT_EQ(canvas.FontColour, clWhite);
        EXPECT_FALSE(canvas.InUse());
    }
}

struct HintCase {
    std::int32_t cursor;
    std::int32_t drawn;
};

// Two more worked colours: a drawn 1 gives 255, pure red, and a drawn 256 gives 0xFF00, pure
// green.
TEST_F(MenuScreenTest, HintShadowTakesTheDrawnNumberTimes255AsItsColour) {
    // 0x1234 * 255 = 0x1221CC: blue 0x12, green 0x21, red 0xCC
    constexpr HintCase cases[] = {{0, 0x1234}, {1, 65534}, {2, 1}, {3, 256}, {4, 40000}};
    for (const HintCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "MenuCursor " << c.cursor);
        NewDisplay();
        record.MenuCursor = c.cursor;
        ScriptedRandom random{{hintColourRange, c.drawn}};

        DrawMenu(random);

        EXPECT_TRUE(random.AllDrawn());
        const ColourValue shadow = static_cast<ColourValue>(c.drawn) * 255u;
        const std::string hint(MenuHints[static_cast<std::size_t>(c.cursor)]);
        const int width = fonts->TextWidth(hint, 13);
        const int height = fonts->CellHeight(13);
        const int left = 160 - width / 2;

        // The reference is drawn by hand, the shadow first, because the purple text one pixel up
        // and left has to cover it.
        MemoryDisplay expected(fonts.get());
        expected.Initialize();
        TextCanvas& reference = expected.Canvas();
        reference.Brush = bsClear;
        reference.FontSize = 13;
        reference.FontColour = shadow;
        reference.TextOut(left, 170, hint);
        reference.FontColour = clPurple;
        reference.TextOut(left - 1, 169, hint);

        const Rect area{left - 1, 169, width + 1, height + 1};
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                ASSERT_EQ(Back().PixelAt(x, y), expected.BackSurface().PixelAt(x, y))
                    << "(" << x << ", " << y << ")";
            }
        }
        // Equal pixels alone would also pass if both pictures were blank, so all three colours
        // must be present.
        EXPECT_EQ(ColoursIn(Back(), area), (Colours{clBlack, clPurple, shadow}));
    }
}

} // namespace
} // namespace pokorina
