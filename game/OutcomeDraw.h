// The gsPrepare step: the next game's outcome is drawn, judged by the machine's rules and set
// up on the reels before the player bets.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

namespace pokorina {

// Whether the tick that ran the gsPrepare step goes on to its sound-cue dispatch.
enum class PrepareEnd {
    TickGoesOn,
    TickEndsEarly, // Mode 8 met a draw of rows 2..5: the tick ends at once, no cue dispatch
};

// one gsPrepare step: draws three stop indices, applies the suppression, the Mode's rule and
// the cherry rule (GameState stays gsPrepare when rejected, else becomes gsPlay) and sets the
// reels up with their stop times; returns TickEndsEarly, without the set-up, on Mode 8's early end
PrepareEnd PrepareStep(GameRecord& record, RandomSource& random);

// replaces the three stop indices by a random entry of CombinationTable row 0..5
// (throws std::out_of_range for another row)
void ForceCombination(GameRecord& record, RandomSource& random, int row);

} // namespace pokorina
