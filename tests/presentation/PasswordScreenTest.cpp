/*
 * Checks the password screen and the halving that centres texts. CentredLeft is tested with plain
 * numbers; DrawPasswordScreen is tested by comparing its back surface with a second memory display
 * on which the same four texts are drawn by hand. Both displays are 32 bits deep and share one
 * font library, so the pictures can be compared pixel for pixel. The tested canvas first gets
 * foreign settings, which the screen must replace.
 */
#include "presentation/PasswordScreen.h"

#include "platform/display/MemoryDisplay.h"
#include "platform/text/FontLibrary.h"
#include "presentation/CentredText.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace pokorina {
namespace {

struct LeftCase {
    std::int32_t centre;
    std::int32_t width;
    std::int32_t left;
};

// The left edge is the centre less the floor of half the width. For width -3 that half is -2, so
// 160 gives 162, where a division truncating towards zero would give 161. INT_MIN halves to -2^30,
// so the result still fits.
TEST(CentredLeftTest, HalvesTheWidthRoundingDown) {
    constexpr LeftCase cases[] = {
        {160, 0, 160},  {160, 1, 160},  {160, 2, 159},  {160, 3, 159},         {159, 101, 109},
        {160, -1, 161}, {160, -2, 161}, {160, -3, 162}, {0, INT_MIN, 1 << 30},
    };
    for (const LeftCase& c : cases) {
        EXPECT_EQ(CentredLeft(c.centre, c.width), c.left) << c.centre << " " << c.width;
    }
}

// A memory display drawing at 32 bits per pixel, so every colour reads back exactly.
class PasswordScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts.reset(); }

    // The caller owns the display. Each one has its own canvas, so settings made on one cannot
    // leak into the other.
    static std::unique_ptr<MemoryDisplay> NewMemoryDisplay() {
        auto display = std::make_unique<MemoryDisplay>(fonts.get());
        display->MemoryDepth = PixelDepth::Bits32;
        display->Initialize();
        return display;
    }

    static inline std::unique_ptr<FontLibrary> fonts;
};

::testing::AssertionResult SamePictures(const Surface& drawn, const Surface& expected) {
    for (int y = 0; y < Display::SurfaceHeight; ++y) {
        for (int x = 0; x < Display::SurfaceWidth; ++x) {
            if (drawn.PixelAt(x, y) != expected.PixelAt(x, y)) {
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// whether some pixel of the rows y..y+height-1 has the colour
bool RowsShow(const Surface& surface, int y, int height, ColourValue colour) {
    for (int row = y; row < y + height; ++row) {
        for (int x = 0; x < Display::SurfaceWidth; ++x) {
            if (surface.PixelAt(x, row) == RgbOf(colour)) {
                return true;
            }
        }
    }
    return false;
}

// The texts expected for a coin value, signs included: 65536 gives a negative password.
struct ScreenCase {
    std::int32_t passCoins;
    const char* coinText;
    const char* passText;
};

TEST_F(PasswordScreenTest, DrawsTheFourTextsCentredOnBlackWithTheirOwnSettings) {
    constexpr ScreenCase cases[] = {
        {0, "COIN:0", "PASS:0"},
        {123, "COIN:123", "PASS:471969"},
        {65536, "COIN:65536", "PASS:-723876"},
        {-45, "COIN:-45", "PASS:79829"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.coinText);
        auto display = NewMemoryDisplay();
        // White shows up wherever the screen fails to clear to black.
        display->BackSurface().Fill(clWhite);
        TextCanvas& canvas = display->Canvas();
        // settings a previous screen may have left: the password screen must set its own
        canvas.Brush = bsSolid;
        canvas.BrushColour = clYellow;
        canvas.FontSize = 9;
        canvas.FontColour = clBlue;
        GameRecord record;
        record.PassCoins = c.passCoins;

        DrawPasswordScreen(record, display->BackSurface(), canvas);

        EXPECT_FALSE(canvas.InUse());
        EXPECT_EQ(canvas.Brush, bsClear);
        EXPECT_EQ(canvas.FontSize, 18);
        // The colour left here is the one the menu's help text takes over when it follows this
        // screen.
        EXPECT_EQ(canvas.FontColour, clAqua);

        // The expected picture: each text's cell at 160 - width div 2, glyphs only.
        auto expected = NewMemoryDisplay();
        // Only glyphs are drawn on the reference, so the comparison relies on a new back surface
        // being black.
        TextCanvas& reference = expected->Canvas();
        reference.Brush = bsClear;
        reference.FontSize = 18;
        const auto place = [&](const std::string& text, int y, ColourValue colour) {
            reference.FontColour = colour;
            reference.TextOut(160 - fonts->TextWidth(text, 18) / 2, y, text);
        };
        place("パスワード", 2, clRed);
        place(c.coinText, 50, clAqua);
        place(c.passText, 100, clAqua);
        place("[SPACE]で戻る", 210, clRed);

        EXPECT_TRUE(SamePictures(display->BackSurface(), expected->BackSurface()));
        const int cell = fonts->CellHeight(18);
        // The comparison would also hold for two pictures without text, so each line's colour is
        // looked for in its own rows.
        EXPECT_TRUE(RowsShow(display->BackSurface(), 2, cell, clRed));
        EXPECT_TRUE(RowsShow(display->BackSurface(), 50, cell, clAqua));
        EXPECT_TRUE(RowsShow(display->BackSurface(), 100, cell, clAqua));
        EXPECT_TRUE(RowsShow(display->BackSurface(), 210, cell, clRed));
    }
}

} // namespace
} // namespace pokorina
