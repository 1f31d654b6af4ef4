// The start of a run: the record as it stands before the first tick, from the credit the run
// starts with.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

#include <cstdint>

namespace pokorina {

// The credit a run starts with: the coin file's (its coins 0 when its check failed) or one
// given instead.
struct StartingCredit {
    std::int32_t Coins = 0;
    std::int32_t Setting = 0;
    std::int32_t Mode = 0;
};

// The overlay off, the reels placed (PlaceReelsAtStart), the credit taken, every line lamp
// unlit (the lamps of no coin bet), and gsNewMachine when the credit starts on a new machine,
// else gsPrepare.
void StartRun(GameRecord& record, RandomSource& random, const StartingCredit& credit);

} // namespace pokorina
