/*
 * Tests how a reel speeds up, turns and comes to rest exactly on its target, and how the stop
 * phases order the reels to do so. A moving reel's Position falls by its Speed and wraps by one
 * turn of 280. In rmStopping it slows down only inside a window above the target and rests once an
 * update finds it exactly there, so the tests try each starting position for the longest run and
 * the most passes. The others cover cues, the move to phJudge and StopSchedule, whose draws may
 * make reel 3 crawl.
 */
#include "game/ReelMotion.h"
#include "analysis/DrawEnumerator.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pokorina {
namespace {

using testing::ScriptedRandom;

constexpr int MiddleReel = 2;

// Reel 2 ordered to stop at the given position and speed.
GameRecord StoppingReel(std::int32_t target, std::int32_t position, std::int32_t speed) {
    GameRecord record;
    TReel& r = record.Reels[MiddleReel];
    r.TargetPosition = target;
    r.Position = position;
    r.Speed = speed;
    r.Motion = rmStopping;
    return record;
}

struct RestRun {
    int ticks = 0;  // reel updates up to and including the one in which the reel rests
    int passes = 0; // moves that carried the reel past its target
    std::vector<std::int32_t> aboveTarget; // Position - TargetPosition after each move
};

// Updates reel 2 alone, so no other reel or phase plays a part. The limit ends the loop for a reel
// that keeps missing its target; such a run returns with Motion still not rmStopped.
RestRun RunUntilRest(GameRecord& record, int limit) {
    RestRun run;
    TReel& r = record.Reels[MiddleReel];
    while (r.Motion != rmStopped && run.ticks < limit) {
        const std::int32_t before = r.Position;
        UpdateReel(record, MiddleReel);
        ++run.ticks;
        // Compared before the wrap, so that passing a target of 30 counts too.
        if (before >= r.TargetPosition && before - r.Speed < r.TargetPosition) {
            ++run.passes;
        }
        run.aboveTarget.push_back(r.Position - r.TargetPosition);
    }
    return run;
}

// Inside the window each update lowers the speed by 1, but not below 1, and then moves. The moves
// 10, 9 and so on down to 1 cover 55 pixels in ten ticks, four more at speed 1 cover the last 4,
// and the fifteenth tick finds the reel on its target.
TEST(ReelMotion, FiftyNineAboveAtSpeedElevenRestsInItsFifteenthTick) {
    GameRecord record = StoppingReel(150, 209, 11);
    const RestRun run = RunUntilRest(record, 1000);
    EXPECT_EQ(run.ticks, 15);
    EXPECT_EQ(run.aboveTarget,
              (std::vector<std::int32_t>{49, 40, 32, 25, 19, 14, 10, 7, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(record.Reels[MiddleReel].Position, 150);
    EXPECT_EQ(record.Reels[MiddleReel].Speed, 0);
}

// From 53 above, the moves 10 down to 3 add up to 52, and the next one, of 2, steps over the
// target. One pixel below is 279 above on a turn of 280, so 110 moves of 2 lead back to 59. There
// the speed drops to 1, and 59 moves and the resting update follow: 9 + 110 + 59 + 1 = 179.
TEST(ReelMotion, FiftyThreeAboveAtSpeedElevenPassesByOnePixelAndRestsInTheHundredSeventyNinth) {
    GameRecord record = StoppingReel(150, 203, 11);
    const RestRun run = RunUntilRest(record, 1000);
    EXPECT_EQ(run.ticks, 179);
    EXPECT_EQ(run.passes, 1);
    ASSERT_GE(run.aboveTarget.size(), 9u);
    EXPECT_EQ(run.aboveTarget[7], 1);
    EXPECT_EQ(run.aboveTarget[8], -1) << "speed 2 carries it one pixel below its target";
    // It runs the turn at 2 pixels per tick and meets the window again 59 above.
    const auto reentry = std::find(run.aboveTarget.begin() + 9, run.aboveTarget.end(), 59);
    EXPECT_NE(reentry, run.aboveTarget.end());
    EXPECT_EQ(record.Reels[MiddleReel].Position, 150);
}

// The position is compared with the target before the reel slows and moves. The other way round, a
// reel at 70 with speed 11 would be carried on to 60.
TEST(ReelMotion, ReelAtItsTargetRestsInThatTickWithoutMoving) {
    for (const std::int32_t speed : {1, 11, 13}) {
        GameRecord record = StoppingReel(70, 70, speed);
        UpdateReel(record, MiddleReel);
        EXPECT_EQ(record.Reels[MiddleReel].Motion, rmStopped);
        EXPECT_EQ(record.Reels[MiddleReel].Position, 70);
        EXPECT_EQ(record.Reels[MiddleReel].Speed, 0);
    }
}

// Positions run from 30 to 309. For index 7 the window starts at 270 and would reach to 329, but
// it does not continue at the low end of the strip, so only the 40 positions up to 309 are left of
// it.
TEST(ReelMotion, StopWindowIsSixtyPixelsAboveTheTargetButFortyForStopIndexSeven) {
    for (std::int32_t stopIndex = 1; stopIndex <= 7; ++stopIndex) {
        const std::int32_t target = 40 * stopIndex - 10;
        int slowedAt = 0;
        for (std::int32_t position = LowestPosition; position < LowestPosition + StripTurn;
             ++position) {
            GameRecord record = StoppingReel(target, position, 5);
            UpdateReel(record, MiddleReel);
            const bool inWindow = position >= target && position < target + 60;
            // A reel exactly on its target counts as slowed too, since resting sets its Speed to
            // 0.
            const bool slowed = record.Reels[MiddleReel].Speed != 5;
            EXPECT_EQ(slowed, inWindow) << "target " << target << " position " << position;
            slowedAt += slowed ? 1 : 0;
        }
        EXPECT_EQ(slowedAt, stopIndex == 7 ? 40 : 60) << "stop index " << stopIndex;
    }
}

// 35 - 12 = 23 lies below the lowest position, so one turn is added and the reel goes on at 303.
TEST(ReelMotion, StoppingReelOutsideItsWindowKeepsItsSpeedAndWraps) {
    GameRecord record = StoppingReel(270, 35, 12);
    UpdateReel(record, MiddleReel);
    EXPECT_EQ(record.Reels[MiddleReel].Speed, 12);
    EXPECT_EQ(record.Reels[MiddleReel].Position, 35 - 12 + 280);
}

// The two maxima are kept separately and may come from different runs.
struct WorstRest {
    int ticks = 0;
    int passes = 0;
};

// Orders reel 2 to stop at every position a spinning reel can hold, for every target, at the
// given speed; every run must end exactly on its target. Returns the longest and most passing.
WorstRest WorstRestFromEveryPosition(std::int32_t speed) {
    WorstRest worst;
    // Seven targets with 280 positions each make 1960 runs per speed.
    for (std::int32_t stopIndex = 1; stopIndex <= 7; ++stopIndex) {
        const std::int32_t target = 40 * stopIndex - 10;
        for (std::int32_t position = LowestPosition; position < LowestPosition + StripTurn;
             ++position) {
            GameRecord record = StoppingReel(target, position, speed);
            // The limit lies far above the longest run expected below, so a run cut off here shows
            // as a failed rmStopped check and not as a merely slow one.
            const RestRun run = RunUntilRest(record, 10000);
            EXPECT_EQ(record.Reels[MiddleReel].Motion, rmStopped)
                << "speed " << speed << " target " << target << " from " << position;
            EXPECT_EQ(record.Reels[MiddleReel].Position, target)
                << "speed " << speed << " target " << target << " from " << position;
            worst.ticks = std::max(worst.ticks, run.ticks);
            worst.passes = std::max(worst.passes, run.passes);
        }
    }
    return worst;
}

TEST(ReelMotion, FullSpeedReelRestsExactlyWithin216TicksPassingItsTargetAtMostTwice) {
    int longest = 0;
    int mostPasses = 0;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        // Full speed is reel + 10, so speeds 11, 12 and 13 are tried. The runs themselves use reel
        // 2 each time; only the speed differs.
        const WorstRest worst = WorstRestFromEveryPosition(reel + 10);
        EXPECT_LE(worst.ticks, 216) << "reel " << reel;
        EXPECT_LE(worst.passes, 2) << "reel " << reel;
        longest = std::max(longest, worst.ticks);
        mostPasses = std::max(mostPasses, worst.passes);
    }
    EXPECT_EQ(longest, 216) << "the bound is reached";
    EXPECT_EQ(mostPasses, 2);
}

// Speed 1 is the crawl that StopSchedule can give reel 3. A reel one pixel below its target has
// 279 single steps to go and then the resting update, 280 in all, and steps of 1 cannot jump over
// a target.
TEST(ReelMotion, CrawlingReelRestsExactlyWithin280TicksWithoutPassing) {
    const WorstRest worst = WorstRestFromEveryPosition(1);
    EXPECT_EQ(worst.ticks, 280);
    EXPECT_EQ(worst.passes, 0);
}

// Two updates take reel 1 from speed 9 to 11 and reel 3 from 11 to 13, and only the second may
// change Motion. Reel 3 has no follower, so after it both other reels must still be rmIdle.
TEST(ReelMotion, AcceleratingReelHandsOnToTheNextReelInTheTickItReachesFullSpeed) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        GameRecord record;
        record.Reels[reel].Motion = rmAccelerating;
        record.Reels[reel].Speed = reel + 8;
        UpdateReel(record, reel);
        EXPECT_EQ(record.Reels[reel].Motion, rmAccelerating) << "reel " << reel;
        UpdateReel(record, reel);
        EXPECT_EQ(record.Reels[reel].Speed, reel + 10);
        EXPECT_EQ(record.Reels[reel].Motion, rmFullSpeed);
        for (int other = 1; other <= ReelCount; ++other) {
            const bool handedOn = other == reel + 1;
            if (other != reel) {
                EXPECT_EQ(record.Reels[other].Motion, handedOn ? rmAccelerating : rmIdle)
                    << "reel " << reel << " reaching full speed, reel " << other;
            }
        }
    }
}

TEST(ReelMotion, StandingReelsStayWhereTheyAre) {
    GameRecord record;
    record.Reels[1].Position = 271;
    record.Reels[1].Motion = rmIdle;
    record.Reels[2].Position = 150;
    record.Reels[2].TargetPosition = 150;
    record.Reels[2].Motion = rmStopped;
    const GameRecord before = record;
    UpdateReel(record, 1);
    UpdateReel(record, 2);
    EXPECT_EQ(record, before) << "no second stop cue for a reel already at rest";
}

struct StopCueCase {
    int reel;
    std::int32_t reach;
    std::int32_t cue;
};

TEST(ReelMotion, ReelComingToRestSetsItsStopCueOrTheReachCueForReelTwo) {
    const StopCueCase cases[] = {
        {1, 0, cueStop1},    {1, 1, cueStop1}, {1, 2, cueStop1}, {2, 0, cueStop2}, {2, 1, cueReach},
        {2, 2, cueTopReach}, {3, 0, cueStop3}, {3, 1, cueStop3}, {3, 2, cueStop3},
    };
    for (const StopCueCase& c : cases) {
        GameRecord record;
        record.Reach = c.reach;
        // No case expects cueStart, so a reel that comes to rest without setting a cue is noticed.
        record.SoundCue = cueStart;
        TReel& r = record.Reels[c.reel];
        r.Motion = rmStopping;
        r.TargetPosition = r.Position = 110;
        r.Speed = 3;
        UpdateReel(record, c.reel);
        EXPECT_EQ(record.SoundCue, c.cue) << "reel " << c.reel << " reach " << c.reach;
    }
}

// The order of the updates decides which cue is heard, as SoundCue has room for one: reel 3
// overwrites the cueTopReach that reel 2 has just set.
TEST(ReelMotion, OnlyTheLastStopCueOfATickRemains) {
    GameRecord record;
    record.Reach = 2;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        TReel& r = record.Reels[reel];
        r.Motion = rmStopping;
        r.TargetPosition = r.Position = 30 + 40 * reel;
        r.Speed = 1;
    }
    UpdateReel(record, 1);
    UpdateReel(record, 2);
    EXPECT_EQ(record.SoundCue, cueTopReach);
    UpdateReel(record, 3);
    EXPECT_EQ(record.SoundCue, cueStop3);
}

TEST(ReelMotion, AllStoppedTestMovesToJudgeOnlyWhenAllThreeRestBeforeJudging) {
    struct Case {
        std::int32_t thirdMotion;
        std::int32_t phase;
        std::int32_t expected;
    };
    // phStop3 counts as before judging, so it moves on as phSettle does. phJudge and phPayout have
    // to stay although all reels rest: going back from phPayout would let JudgeStep judge the same
    // game again in the middle of its payout.
    const Case cases[] = {
        {rmStopped, phSettle, phJudge},   {rmStopped, phStop3, phJudge},
        {rmStopping, phSettle, phSettle}, {rmStopped, phPayout, phPayout},
        {rmStopped, phJudge, phJudge},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.Reels[1].Motion = rmStopped;
        record.Reels[2].Motion = rmStopped;
        record.Reels[3].Motion = c.thirdMotion;
        record.Phase = c.phase;
        AllStoppedTest(record);
        EXPECT_EQ(record.Phase, c.expected) << "phase " << c.phase << " reel 3 " << c.thirdMotion;
    }
}

TEST(StopSchedule, OrdersTheWaitingReelOnlyOnceItsStopTimeIsBelowFrameCount) {
    // The phase value is also the number of the reel it waits for, hence Reels[phase] and phase +
    // 1 below. phStop2 is left to the crawl tests because ordering reel 2 takes three draws.
    for (const std::int32_t phase : {phStop1, phStop3}) {
        GameRecord record;
        record.Phase = phase;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            record.Reels[reel].Motion = rmFullSpeed;
            record.Reels[reel].StopTime = 40;
        }
        // The comparison is strict: a StopTime of 40 still waits at frame 40 and is due at 41. By
        // then all three reels are due, yet only the one the phase waits for is ordered.
        record.FrameCount = 40;
        ScriptedRandom none;
        StopSchedule(record, none);
        EXPECT_EQ(record.Phase, phase);
        EXPECT_EQ(record.Reels[phase].Motion, rmFullSpeed);

        record.FrameCount = 41;
        StopSchedule(record, none);
        EXPECT_EQ(record.Phase, phase + 1);
        EXPECT_EQ(record.Reels[phase].Motion, rmStopping);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            if (reel != phase) {
                EXPECT_EQ(record.Reels[reel].Motion, rmFullSpeed) << "at most one reel per tick";
            }
        }
    }
}

TEST(StopSchedule, DoesNothingOutsideTheStopPhases) {
    for (const std::int32_t phase : {phIdle, phSettle, phJudge, phPayout}) {
        GameRecord record;
        record.Phase = phase;
        record.FrameCount = 1000;
        const GameRecord before = record;
        ScriptedRandom none;
        StopSchedule(record, none);
        EXPECT_EQ(record, before) << "phase " << phase;
    }
}

// Each chance needs its condition and a draw of 0: draw20 goes with Reach 1, draw3a with Reach 2
// and draw3b with a Payout of exactly 200, which also works at Reach 0. Any one of them is enough
// for reel 3 to crawl.
struct CrawlCase {
    std::int32_t reach;
    std::int32_t payout;
    std::int32_t draw20, draw3a, draw3b;
    bool crawls;
};

TEST(StopSchedule, OrderingReelTwoAlwaysDrawsTheThreeCrawlChances) {
    const CrawlCase cases[] = {
        {1, 0, 0, 1, 1, true},   {1, 0, 1, 0, 0, false},   {0, 0, 0, 0, 0, false},
        {2, 0, 0, 1, 1, false},  {2, 0, 1, 0, 1, true},    {2, 200, 1, 1, 0, true},
        {0, 200, 1, 1, 0, true}, {2, 201, 1, 1, 0, false}, {2, 200, 1, 2, 2, false},
    };
    for (const CrawlCase& c : cases) {
        GameRecord record;
        record.Phase = phStop2;
        record.Reach = c.reach;
        record.Payout = c.payout;
        record.FrameCount = 70;
        record.Reels[2].StopTime = 50;
        record.Reels[3].Motion = rmFullSpeed;
        record.Reels[3].Speed = 13;
        // The three draws are made even when no condition holds, so the number of random values
        // used does not depend on Reach or Payout.
        ScriptedRandom random{{20, c.draw20}, {3, c.draw3a}, {3, c.draw3b}};
        StopSchedule(record, random);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Reels[3].Speed, c.crawls ? 1 : 13)
            << "reach " << c.reach << " payout " << c.payout;
        // The crawl changes Speed alone. Reel 3 stays rmFullSpeed and goes on turning until
        // phStop3 orders it to stop.
        EXPECT_EQ(record.Reels[3].Motion, rmFullSpeed);
    }
}

TEST(StopSchedule, ChanceThatReelThreeCrawlsIsExact) {
    struct Case {
        std::int32_t reach;
        std::int32_t payout;
        ExactFraction chance;
    };
    // With Reach 2 and Payout 200 two independent chances of one third are open, so 1 - 2/3 * 2/3
    // = 5/9. Payout 50 leaves only the third of Reach 2, and Reach 1 has one chance in 20.
    const Case cases[] = {
        {2, 200, ExactFraction(5, 9)},
        {2, 50, ExactFraction(1, 3)},
        {1, 50, ExactFraction(1, 20)},
        {0, 25, ExactFraction(0, 1)},
    };
    for (const Case& c : cases) {
        DrawEnumerator enumerator;
        ExactFraction crawl;
        // Bounds of 20, 3 and 3 allow 180 combinations of draws, and adding up the probabilities
        // of those that crawl gives an exact fraction without sampling. The record is built anew
        // in each branch, because a Speed of 1 left over from an earlier one would be counted
        // again.
        enumerator.ForEachBranch([&](RandomSource& random) {
            GameRecord record;
            record.Phase = phStop2;
            record.Reach = c.reach;
            record.Payout = c.payout;
            record.FrameCount = 70;
            record.Reels[3].Speed = 13;
            StopSchedule(record, random);
            if (record.Reels[3].Speed == 1) {
                crawl += enumerator.BranchProbability();
            }
        });
        EXPECT_EQ(crawl, c.chance) << "reach " << c.reach << " payout " << c.payout;
    }
}

} // namespace
} // namespace pokorina
