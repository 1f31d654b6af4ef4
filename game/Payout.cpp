/*
 * Ends a game in two steps: the first copies the win for display and picks its cue, the second
 * moves it to Coins one per call. Payout is used up on the way, so WinDisplay keeps the full win.
 */
#include "game/Payout.h"

#include "arithmetic/WrappingArithmetic.h"

namespace pokorina {

void JudgeStep(GameRecord& record) {
    if (record.Phase != phJudge) {
        return;
    }
    record.WinDisplay = record.Payout;
    if (record.WinDisplay > 0) {
        record.SoundCue = cueWin;
    }
    if (record.WinDisplay == 5) {
        record.SoundCue = cueFive;
    }
    if (record.WinDisplay == TopPrizeWin) {
        record.BonusFlash = 1;
        record.SoundCue = cueTopPrize;
    }
    record.Phase = phPayout;
}

void PayoutStep(GameRecord& record) {
    if (record.Phase != phPayout) {
        return;
    }
    if (record.Payout > 0) {
        record.Coins = WrappingAdd(record.Coins, 1);
    } else {
        record.GameState = gsPrepare;
    }
    // A win of 5 takes six calls: the sixth finds 0, sets gsPrepare and leaves Payout at -1, which
    // StartSpin clears.
    record.Payout = WrappingSub(record.Payout, 1);
}

} // namespace pokorina
