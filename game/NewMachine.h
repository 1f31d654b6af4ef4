// A new machine: a fresh hidden Setting and Mode, the credit topped up, the reels placed anew.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomStream.h"

namespace pokorina {

// the credit a new machine tops a smaller credit up to
constexpr std::int32_t NewMachineCoins = 50;

// for reels 1, 2, 3 in order: Position := Random(7) * 40 + 30, a position with three whole symbols
void PlaceReelsAtStart(GameRecord& record, RandomSource& random);

// the gsNewMachine step after its back-surface fill: Coins topped up to 50, gsPrepare,
// WinDisplay 0, Setting 1..8, Mode 3..7, then the reels placed
void NewMachineStep(GameRecord& record, RandomSource& random);

} // namespace pokorina
