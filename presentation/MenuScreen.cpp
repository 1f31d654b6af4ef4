#include "presentation/MenuScreen.h"

#include "arithmetic/WrappingArithmetic.h"
#include "game/RandomSource.h"
#include "game/ReelMotion.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/TextCanvas.h"
#include "presentation/CanvasReleaseGuard.h"
#include "presentation/CentredText.h"

#include <string>

namespace pokorina {

namespace {

constexpr std::int32_t screenRows = 240;

constexpr std::string_view fullScreenHelp = texts::MenuFullScreenHelp;
constexpr std::string_view title = texts::MenuTitle;
constexpr std::string_view cursorHelp = texts::MenuCursorHelp;

// the hint's colour is drawn as Random(hintColourRange) * 255, a colour value 0x00BBGGRR
constexpr std::int32_t hintColourRange = 65535;

constexpr int itemSize = 12;
constexpr std::int32_t itemX = 100;
constexpr std::int32_t itemFirstY = 40;
constexpr std::int32_t itemSpacing = 25;

// The menu scrolls each strip through one turn, seven cells, in a loop.
// reel k's scroll offset moves on by k and wraps from above 280 into 1..280 (280 itself stays)
std::int32_t NextMenuScroll(std::int32_t scroll, int reel) {
    const std::int32_t moved = WrappingAdd(scroll, reel);
    return moved > StripTurn ? moved - StripTurn : moved;
}

// Row y of the column shows loop row (280 - h + y) mod 280: the loop's last h rows on top, the
// rest of the screen from the loop's start below them.
void DrawScrollingReel(Surface& backSurface, const Surface& strip, int reel, std::int32_t h) {
    const std::int32_t x = 80 * reel - 25;
    backSurface.CopyFrom(strip, {0, WrappingSub(StripTurn, h), ReelStripWidth, h}, x, 0, false);
    backSurface.CopyFrom(strip, {0, 0, ReelStripWidth, WrappingSub(screenRows, h)}, x, h, false);
}

void DrawMenuTexts(const GameRecord& record, RandomSource& random, TextCanvas& canvas) {
    CanvasReleaseGuard text(canvas);

    // The font colour is left as it is: white from the last menu frame, or whatever the
    // previous screen used last.
    text->FontSize = 14;
    text->Brush = bsSolid;
    text->BrushColour = clBlue;
    TextOutCentred(*text, ScreenCentreX, 215, std::string(fullScreenHelp));

    text->FontSize = 18;
    text->Brush = bsClear;
    text->FontColour = clRed;
    TextOutCentred(*text, ScreenCentreX, 2, std::string(title));

    text->FontSize = 13;
    TextOutCentred(*text, ScreenCentreX, 190, std::string(cursorHelp));
    text->FontColour = clWhite;
    TextOutCentred(*text, ScreenCentreX - 1, 189, std::string(cursorHelp));

    // The hint's shadow takes a new colour every tick, so it flickers.
    text->FontColour = static_cast<ColourValue>(random.Random(hintColourRange)) * 255u;
    const std::string hint(MenuHints.at(static_cast<std::size_t>(record.MenuCursor)));
    TextOutCentred(*text, ScreenCentreX, 170, hint);
    text->FontColour = clPurple;
    TextOutCentred(*text, ScreenCentreX - 1, 169, hint);

    for (int item = 0; item < MenuItemCount; ++item) {
        text->Brush = bsClear;
        text->FontColour = clBlue;
        text->FontSize = itemSize;
        if (item == record.MenuCursor) {
            text->Brush = bsSolid;
            text->BrushColour = clRed;
        }
        const std::string itemText(MenuItems[static_cast<std::size_t>(item)]);
        const std::int32_t y = itemSpacing * item + itemFirstY;
        text->TextOut(itemX, y, itemText);
        text->FontColour = clWhite;
        text->TextOut(itemX - 1, y - 1, itemText);
    }
}

} // namespace

void DrawMenuScreen(GameRecord& record, RandomSource& random, Surface& backSurface,
                    TextCanvas& canvas, const ReelSurfaces& strips) {
    backSurface.Fill(clBlack);

    for (int reel = 1; reel <= ReelCount; ++reel) {
        TReel& shown = record.Reels[reel];
        shown.MenuScroll = NextMenuScroll(shown.MenuScroll, reel);
        DrawScrollingReel(backSurface, strips[reel], reel, shown.MenuScroll);
    }

    if (record.DiagnosticOverlay == 0) {
        DrawMenuTexts(record, random, canvas);
    }
}

} // namespace pokorina
