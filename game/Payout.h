// The end of a game: judging the win when the reels rest, then paying it a coin per tick.
#pragma once

#include "game/GameRecord.h"

namespace pokorina {

// when Phase is phJudge: shows Payout in WinDisplay, chooses the win cue (cueWin, cueFive for
// exactly 5, cueTopPrize and BonusFlash for 200) and moves to phPayout; otherwise nothing
void JudgeStep(GameRecord& record);

// when Phase is phPayout: one coin of Payout to Coins, or gsPrepare when nothing is left;
// Payout falls by 1 either way; otherwise nothing
void PayoutStep(GameRecord& record);

} // namespace pokorina
