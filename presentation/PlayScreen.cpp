#include "presentation/PlayScreen.h"

#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/TextCanvas.h"
#include "presentation/CanvasReleaseGuard.h"
#include "presentation/Catalogue.h"

#include <array>
#include <string>

namespace pokorina {

namespace {

struct LampPlace {
    int line;
    int y;
};

// Lamps are drawn top to bottom: the diagonals frame the three rows.
constexpr std::array<LampPlace, LineCount> lampPlaces = {{
    {4, 89},
    {2, 109},
    {1, 149},
    {3, 189},
    {5, 209},
}};

constexpr int lampX = 3;
constexpr int dancerX = 29;
constexpr int coinRightEdge = 300;
constexpr int coinY = 192;
constexpr int winRightEdge = 286;
constexpr int winY = 155;

} // namespace

std::int32_t ShownLampPattern(const GameRecord& record, int line) {
    const bool blinking = record.Phase == phIdle || record.Phase == phPayout;
    if (blinking && record.LineWon[line] == 1 && record.FrameCount % 30 < 10) {
        return record.LineLamp[line] - 1;
    }
    return record.LineLamp[line];
}

void DrawPlayFrame(const GameRecord& record, RandomSource& random, ReducedFlashing& flashing,
                   Surface& backSurface, TextCanvas& canvas, const ImageList& images) {
    // Both numbers are drawn first, the panel's before the dancer's: the lamps between them
    // draw none. A surface without pixels takes the draws and skips the pictures, which would
    // show nowhere.
    const CelebrationPicture shown = flashing.Shown(DrawnCelebration(record, random));

    if (backSurface.HasPixels()) {
        images.Draw(imgPanel, backSurface, 0, 0, shown.PanelPattern);
        for (const LampPlace& lamp : lampPlaces) {
            images.Draw(imgLamp, backSurface, lampX, lamp.y, ShownLampPattern(record, lamp.line));
        }
        if (shown.Dancer) {
            images.Draw(imgDancer, backSurface, dancerX, 0, 0);
        }
    }

    CanvasReleaseGuard text(canvas);
    text->Brush = bsClear;
    text->FontColour = clRed;
    text->FontSize = 14;
    // A canvas that cannot draw needs no numbers spelt out; its settings still carry over.
    const bool draws = text->Draws();
    if (draws) {
        const std::string coins = std::to_string(record.Coins);
        text->TextOut(coinRightEdge - text->TextWidth(coins), coinY, coins);
    }
    text->FontSize = 10;
    if (draws) {
        const std::string win = std::to_string(record.WinDisplay);
        text->TextOut(winRightEdge - text->TextWidth(win), winY, win);
    }
    if (record.DiagnosticOverlay == 1) {
        text->Brush = bsSolid;
        if (draws) {
            text->TextOut(0, 0, std::to_string(record.Setting) + " " + std::to_string(record.Mode));
        }
    }
}

} // namespace pokorina
