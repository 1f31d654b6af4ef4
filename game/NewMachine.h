// A new machine: a fresh hidden Setting and Mode, the credit topped up, the reels placed anew.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

namespace pokorina {

// a fresh credit: a new machine tops a smaller credit up to it, and menu item 1 gives it
constexpr std::int32_t FreshCredit = 50;

// whether a game that starts with this credit starts on a new machine: one no larger than a
// fresh credit does
constexpr bool StartsOnNewMachine(std::int32_t coins) {
    return coins <= FreshCredit;
}

// for reels 1, 2, 3 in order: Position := Random(7) * 40 + 30, a position with three whole symbols
void PlaceReelsAtStart(GameRecord& record, RandomSource& random);

// the gsNewMachine step after its back-surface fill: Coins topped up to FreshCredit, gsPrepare,
// WinDisplay 0, Setting 1..8, Mode 3..7, then the reels placed
void NewMachineStep(GameRecord& record, RandomSource& random);

} // namespace pokorina
