/*
 * Keeps one prepared picture strip per reel, from which the reel windows are copied. The surfaces
 * must be created before they are rendered, and rendered again when the background style changes,
 * because a window shows only what its strip already holds.
 */
#include "presentation/ReelSurfaces.h"

#include "game/ReelStrip.h"
#include "platform/display/Display.h"
#include "platform/surfaces/ImageList.h"
#include "presentation/Catalogue.h"

namespace pokorina {

namespace {
constexpr int cellsPerStrip = ReelStripHeight / ReelCellHeight;
constexpr int windowRows = 139;
} // namespace

void CreateReelSurfaces(ReelSurfaces& strips, Display& display) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        strips[reel] = display.CreateSurface(ReelStripWidth, ReelStripHeight);
    }
}

void FreeReelSurfaces(ReelSurfaces& strips) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        strips[reel] = Surface();
    }
}

void RenderReelStrips(ReelSurfaces& strips, const ImageList& images, int reelBackStyle) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        for (int cell = 0; cell < cellsPerStrip; ++cell) {
            // The background goes first, as the symbol is drawn over it in the same cell.
            images.Draw(imgReelBack, strips[reel], 0, ReelCellHeight * cell, reelBackStyle);
            images.Draw(imgSymbol, strips[reel], 0, ReelCellHeight * cell, ReelSymbol(reel, cell));
        }
    }
}

// Reels count from 1, so their windows start at x = 33, 97 and 161. The position is the strip row
// shown at the window's top edge.
void DrawReelWindow(Surface& backSurface, const ReelSurfaces& strips, int reel, int position) {
    backSurface.CopyFrom(strips[reel], {0, position, ReelStripWidth, windowRows}, 64 * reel - 31,
                         90, false);
}

} // namespace pokorina
