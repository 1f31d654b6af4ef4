// The play screen: the panel over the reel windows, the five pay-line lamps, the dancer of the
// top-prize celebration, the coin and win numbers and the hidden diagnostic text.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"
#include "presentation/ReducedFlashing.h"

namespace pokorina {

class ImageList;
class Surface;
class TextCanvas;

// the lamp pattern shown for line 1..5: a paid line's lit lamp is off for 10 ticks in every
// 30 while the game is idle or paying out
std::int32_t ShownLampPattern(const GameRecord& record, int line);

// The celebration picture of one play frame, drawn at random: Random(BonusFlash + 1) for the
// panel's pattern and, while BonusFlash is 1, Random(2) for the dancer (1 shows it). Inline:
// the simulator's every tick makes these draws alone.
inline CelebrationPicture DrawnCelebration(const GameRecord& record, RandomSource& random) {
    CelebrationPicture drawn;
    drawn.PanelPattern = random.Random(record.BonusFlash + 1);
    drawn.Dancer = record.BonusFlash == 1 && random.Random(2) == 1;
    return drawn;
}

// Draw the panel, lamps, dancer, numbers and overlay over the reel windows, in that order.
// Makes the draws of DrawnCelebration; flashing chooses which drawn panel and dancer are
// shown. The back surface is not cleared first; the flip is the caller's.
void DrawPlayFrame(const GameRecord& record, RandomSource& random, ReducedFlashing& flashing,
                   Surface& backSurface, TextCanvas& canvas, const ImageList& images);

} // namespace pokorina
