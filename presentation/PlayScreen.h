// The play screen: the panel over the reel windows, the five pay-line lamps, the dancer of the
// top-prize celebration, the coin and win numbers and the hidden diagnostic text.
#pragma once

#include "game/GameRecord.h"
#include "presentation/ReducedFlashing.h"

namespace pokorina {

class ImageList;
class RandomSource;
class Surface;
class TextCanvas;

// the lamp pattern shown for line 1..5: a paid line's lit lamp is off for 10 ticks in every
// 30 while the game is idle or paying out
std::int32_t ShownLampPattern(const GameRecord& record, int line);

// Draw the panel, lamps, dancer, numbers and overlay over the reel windows, in that order.
// Draws Random(BonusFlash + 1) for the panel and, while BonusFlash is 1, Random(2) for the
// dancer; flashing chooses which drawn panel and dancer are shown. The back surface is not
// cleared first; the flip is the caller's.
void DrawPlayFrame(const GameRecord& record, RandomSource& random, ReducedFlashing& flashing,
                   Surface& backSurface, TextCanvas& canvas, const ImageList& images);

} // namespace pokorina
