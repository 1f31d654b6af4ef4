// The spin start: the lit lines are evaluated on the symbols the reels will show, which fixes
// the game's win and reach, the hidden Mode moves, and the reels are set going.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

#include <cstdint>

namespace pokorina {

// starts a spin of the bet in Bet: cueStart, phStop1, reel 1 accelerating, FrameCount 0,
// evaluates lines 1..Bet into Payout, LineWon and Reach, then the reel-3 tell and the Mode moves
// (always five draws, a sixth when Mode has just become 2); Reels[k].StopIndex must lie in 1..7
void StartSpin(GameRecord& record, RandomSource& random);

// adds the win of one lit line showing symbols a, b, c on reels 1, 2, 3 to Payout and marks
// LineWon[line]; raises Reach and delays reel 3 for a pair on reels 1 and 2; a top prize sets
// Mode 1 and may nudge reel 3, three 4s in Mode 1 may draw a new Mode and Setting
void EvaluateLine(GameRecord& record, RandomSource& random, std::int32_t a, std::int32_t b,
                  std::int32_t c, std::int32_t line);

// lights the lamps of lines 1..Bet, turns the others off and clears LineWon
void UpdateLineLamps(GameRecord& record);

} // namespace pokorina
