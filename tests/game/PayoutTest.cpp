/*
 * Tests the end of a game: JudgeStep shows the win and picks its cue, then PayoutStep pays it coin
 * by coin and hands the record back to gsPrepare. Phase links the two, phJudge leading to
 * phPayout, and both can act in one tick because RunPlayTick calls them in that order. The
 * whole-tick tests start just before the third reel rests, so they also cover the way there
 * through UpdateReel and AllStoppedTest.
 */
#include "game/Payout.h"

#include "tests/game/PlayHarness.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <limits>

namespace pokorina {
namespace {

using testing::RunPlayTick;
using testing::ScriptedRandom;

struct JudgeCase {
    std::int32_t payout;
    std::int32_t cue;
    std::int32_t bonusFlash;
};

TEST(JudgeStep, ShowsTheWinAndChoosesItsCue) {
    // 5 and 200 are matched exactly: 205 gets the ordinary win cue and no BonusFlash. A payout of
    // 0 leaves the stop cue that is already set.
    const JudgeCase cases[] = {
        {0, cueStop3, 0}, {2, cueWin, 0},  {4, cueWin, 0},        {5, cueFive, 0},
        {6, cueWin, 0},   {10, cueWin, 0}, {200, cueTopPrize, 1}, {205, cueWin, 0},
    };
    for (const JudgeCase& c : cases) {
        GameRecord record;
        record.Phase = phJudge;
        record.Payout = c.payout;
        record.SoundCue = cueStop3;
        record.WinDisplay = 77;
        JudgeStep(record);
        EXPECT_EQ(record.WinDisplay, c.payout);
        EXPECT_EQ(record.SoundCue, c.cue) << "payout " << c.payout;
        EXPECT_EQ(record.BonusFlash, c.bonusFlash) << "payout " << c.payout;
        EXPECT_EQ(record.Phase, phPayout);
    }
}

TEST(JudgeStep, AndPayoutStepWaitForTheirPhase) {
    for (const std::int32_t phase : {phIdle, phStop3, phSettle}) {
        GameRecord record;
        record.Phase = phase;
        record.Payout = 5;
        const GameRecord before = record;
        JudgeStep(record);
        PayoutStep(record);
        EXPECT_EQ(record, before) << "phase " << phase;
    }
}

// The tick in which the last reel rests judges the game and pays its first coin.
GameRecord LastReelResting(std::int32_t payout) {
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phSettle;
    record.Coins = 10;
    record.Payout = payout;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        TReel& r = record.Reels[reel];
        // Reel 3 is still rmStopping but stands on its target, so the next UpdateReel brings it to
        // rest and AllStoppedTest can move phSettle on to phJudge.
        r.Motion = reel == 3 ? rmStopping : rmStopped;
        r.TargetPosition = r.Position = 150;
        r.Speed = reel == 3 ? 1 : 0;
    }
    return record;
}

// Three coins take ticks 1 to 3. The fourth tick pays nothing, leaves Payout at -1 and sets
// gsPrepare, while WinDisplay still holds the full 3.
TEST(PayoutStep, PaysOneCoinPerTickFromTheJudgeTickThenHandsOverToPrepare) {
    GameRecord record = LastReelResting(3);
    ScriptedRandom none;
    const std::int32_t coinsAfterTick[] = {11, 12, 13, 13};
    for (int tick = 1; tick <= 4; ++tick) {
        RunPlayTick(record, none);
        EXPECT_EQ(record.Coins, coinsAfterTick[tick - 1]) << "tick " << tick;
        EXPECT_EQ(record.GameState, tick < 4 ? gsPlay : gsPrepare) << "tick " << tick;
    }
    EXPECT_EQ(record.Payout, -1);
    EXPECT_EQ(record.WinDisplay, 3);
    EXPECT_EQ(record.FrameCount, 4) << "the hand-over tick still counts its frame";
}

TEST(PayoutStep, GameWithoutAWinHandsOverInTheJudgeTickKeepingTheStopCue) {
    GameRecord record = LastReelResting(0);
    ScriptedRandom none;
    RunPlayTick(record, none);
    EXPECT_EQ(record.GameState, gsPrepare);
    EXPECT_EQ(record.Coins, 10);
    EXPECT_EQ(record.SoundCue, cueStop3);
    EXPECT_EQ(record.Payout, -1);
}

// SoundCue holds one value: UpdateReel sets cueStop3 as reel 3 rests, and JudgeStep overwrites it
// later in the same tick.
TEST(PayoutStep, WinningTickPlaysOnlyTheWinCue) {
    GameRecord record = LastReelResting(5);
    ScriptedRandom none;
    RunPlayTick(record, none);
    EXPECT_EQ(record.SoundCue, cueFive);
    EXPECT_EQ(record.Coins, 11);
}

// Signed overflow is undefined in C++, so a plain increment could not be relied on to give this
// wrap.
TEST(PayoutStep, CreditAtTheTopOfTheRangeWrapsAsTheGameIntegersDo) {
    GameRecord record;
    record.Phase = phPayout;
    record.Payout = 1;
    record.Coins = std::numeric_limits<std::int32_t>::max();
    PayoutStep(record);
    EXPECT_EQ(record.Coins, std::numeric_limits<std::int32_t>::min());
}

} // namespace
} // namespace pokorina
