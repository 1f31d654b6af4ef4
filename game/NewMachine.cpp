/*
 * Draws a machine in a fixed order, Setting, Mode, then reels 1 to 3; another order would turn the
 * same random numbers into a different machine.
 */
#include "game/NewMachine.h"

namespace pokorina {

void PlaceReelsAtStart(GameRecord& record, RandomSource& random) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        // Gives 30, 70 and so on up to 270.
        record.Reels[reel].Position = random.Random(7) * 40 + 30;
    }
}

void NewMachineStep(GameRecord& record, RandomSource& random) {
    if (record.Coins < FreshCredit) {
        record.Coins = FreshCredit;
    }
    record.GameState = gsPrepare;
    record.WinDisplay = 0;
    record.Setting = random.Random(8) + 1;
    record.Mode = random.Random(5) + 3;
    PlaceReelsAtStart(record, random);
}

} // namespace pokorina
