// The error box drawn in memory with the game's face: the pixels its window shows.
#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

namespace pokorina {
namespace {

// The box's background, also seen through the icon's transparent corners and right outside the
// button.
constexpr Rgb face{212, 208, 200};
constexpr Rgb black{0, 0, 0};

// The right and bottom edges are exclusive: a rectangle at x 71 with width 75 holds the columns 71
// to 145.
bool Within(const Rect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

TEST(ErrorBoxPicture, ShowsTheMessageWithItsFullStopBesideTheStopIconAboveOk) {
    FontLibrary fonts;
    const ErrorBoxLayout layout = ErrorBoxLayoutFor("ファイルが見つかりません", "ポコリナ", fonts);
    // The message was given without a full stop, so the layout must have added it. The test ends
    // here if this fails, since the first line is read again below to measure the text.
    ASSERT_EQ(layout.lines, std::vector<std::string>{"ファイルが見つかりません."});
    const Surface box = DrawErrorBox(layout, fonts, ButtonLook::Raised);
    ASSERT_EQ(box.Width(), layout.width);
    ASSERT_EQ(box.Height(), layout.height);

    // the stop icon, its transparent corners showing the face
    const int iconX = layout.icon.x;
    const int iconY = layout.icon.y;
    EXPECT_EQ(box.PixelAt(iconX, iconY), face);
    EXPECT_EQ(box.PixelAt(iconX + 31, iconY + 31), face);
    EXPECT_EQ(box.PixelAt(iconX + 15, iconY + 15), (Rgb{255, 255, 255})); // the cross
    EXPECT_EQ(box.PixelAt(iconX + 22, iconY + 15), (Rgb{232, 36, 50}));   // the red face
    EXPECT_EQ(box.PixelAt(iconX + 29, iconY + 15), (Rgb{92, 10, 20}));    // the outline

    // black only in the text's lines and on the button, and text there
    const Rect text{layout.textX, layout.textY, fonts.TextWidth(layout.lines[0], ErrorBoxFontSize),
                    layout.lineHeight};
    // Only pure black counts as text, so pixels of any shade in between are neither counted nor
    // confined to a place.
    int textPixels = 0;
    for (int y = 0; y < box.Height(); ++y) {
        for (int x = 0; x < box.Width(); ++x) {
            if (box.PixelAt(x, y) == black) {
                ASSERT_TRUE(Within(text, x, y) || Within(layout.button, x, y)) << x << "," << y;
                textPixels += Within(text, x, y) ? 1 : 0;
            }
        }
    }
    // A loose lower bound: it shows that the message was really drawn without depending on the
    // exact shapes of the letters.
    EXPECT_GT(textPixels, 100);
}

TEST(ErrorBoxPicture, OkIsTheDefaultButtonAndSinksWhenPressed) {
    FontLibrary fonts;
    const ErrorBoxLayout layout = ErrorBoxLayoutFor("I/O エラー (32)", "ポコリナ", fonts);
    // Both pictures come from the same layout, so whatever differs between them is due to the
    // button's look.
    const Surface raised = DrawErrorBox(layout, fonts, ButtonLook::Raised);
    const Surface pressed = DrawErrorBox(layout, fonts, ButtonLook::Pressed);
    const Rect& b = layout.button;
    for (const Surface* box : {&raised, &pressed}) {
        EXPECT_EQ(box->PixelAt(b.x, b.y), black);
        EXPECT_EQ(box->PixelAt(b.x + b.width - 1, b.y + b.height - 1), black);
        EXPECT_EQ(box->PixelAt(b.x + 4, b.y + 4), black); // the focus mark
        EXPECT_EQ(box->PixelAt(b.x - 1, b.y - 1), face);
    }
    // One pixel inside the black frame, the raised button is light at the top left and dark at the
    // bottom right, while the pressed one has the same grey at both corners.
    EXPECT_EQ(raised.PixelAt(b.x + 1, b.y + 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(raised.PixelAt(b.x + b.width - 2, b.y + b.height - 2), (Rgb{64, 64, 64}));
    EXPECT_EQ(pressed.PixelAt(b.x + 1, b.y + 1), (Rgb{128, 128, 128}));
    EXPECT_EQ(pressed.PixelAt(b.x + b.width - 2, b.y + b.height - 2), (Rgb{128, 128, 128}));
    int labelDifferences = 0;
    for (int y = 0; y < raised.Height(); ++y) {
        for (int x = 0; x < raised.Width(); ++x) {
            if (raised.PixelAt(x, y) != pressed.PixelAt(x, y)) {
                ASSERT_TRUE(Within(b, x, y)) << x << "," << y;
                // Counts only differences at least five pixels in from the button's edges. That
                // leaves out the shading next to the frame, which changes in any case, and the
                // focus mark at four pixels, so what is counted lies where the label is.
                labelDifferences += Within({b.x + 5, b.y + 5, b.width - 10, b.height - 10}, x, y);
            }
        }
    }
    EXPECT_GT(labelDifferences, 0); // the label moved
}

} // namespace
} // namespace pokorina
