/*
 * Follows whole spins tick by tick, from StartSpin to the hand-over to gsPrepare. A test queues
 * all draws beforehand, those of StartSpin first and then those made while the reels run, and
 * calls StartSpin, which is not a tick itself. PlayUntilPrepare then repeats RunPlayTick and logs
 * the reels after each tick, together with the ticks in which each was ordered to stop and came to
 * rest. The tests compare this log and the final record with exact tick numbers and positions.
 */
#include "game/SpinStart.h"

#include "tests/game/PlayHarness.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace pokorina {
namespace {

using testing::RecordReadyToSpin;
using testing::RunPlayTick;
using testing::ScriptedRandom;

// What the reels did in each tick of a spin; index 0 is tick 1.
struct SpinLog {
    // Tick t is at index t - 1, and reel n at index n - 1 within it.
    std::vector<std::array<TReel, 3>> reels;
    // Ticks count from 1, so 0 means the reel was never ordered to stop; the same holds for
    // restedInTick.
    std::array<int, 3> orderedInTick{};
    std::array<int, 3> restedInTick{};
    int ticks = 0;
};

// Plays gsPlay ticks from the spin start until the payout hands over to gsPrepare.
SpinLog PlayUntilPrepare(GameRecord& record, RandomSource& random) {
    SpinLog log;
    // The cap ends a spin that never reaches gsPrepare, so that the test fails on its expectations
    // instead of hanging.
    while (record.GameState == gsPlay && log.ticks < 2000) {
        // Taken before the tick runs, because an order or a rest is recognised by the change of
        // Motion across that one tick.
        std::array<std::int32_t, 3> motionBefore{};
        for (int reel = 1; reel <= ReelCount; ++reel) {
            motionBefore[static_cast<std::size_t>(reel - 1)] = record.Reels[reel].Motion;
        }
        RunPlayTick(record, random);
        ++log.ticks;
        std::array<TReel, 3> now{};
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const auto i = static_cast<std::size_t>(reel - 1);
            now[i] = record.Reels[reel];
            if (now[i].Motion == rmStopping && motionBefore[i] != rmStopping) {
                log.orderedInTick[i] = log.ticks;
            }
            if (now[i].Motion == rmStopped && motionBefore[i] != rmStopped) {
                log.restedInTick[i] = log.ticks;
            }
        }
        log.reels.push_back(now);
    }
    return log;
}

// StartSpin draws of a game with Bet 1, no top prize and no Mode move.
void ExpectQuietStart(ScriptedRandom& random) {
    random.Expect(200, 1);
    random.Expect(1000, 999);
    random.Expect(100, 99);
    random.Expect(1000, 1);
    random.Expect(5000, 4999);
}

// Stop indices 1, 1, 1: line 1 shows 4, 3, 4, no win and no reach.
GameRecord QuietGame(std::array<std::int32_t, 3> stopTime) {
    GameRecord record = RecordReadyToSpin({1, 1, 1}, stopTime, {150, 190, 230});
    record.Bet = 1;
    return record;
}

TEST(SpinTiming, ReelsAccelerateOneAfterAnother) {
    GameRecord record = QuietGame({49, 69, 89});
    ScriptedRandom random;
    ExpectQuietStart(random);
    // These three draws are made while the reels run, after the five of StartSpin.
    random.Expect(20, 1);
    random.Expect(3, 1);
    random.Expect(3, 1);
    StartSpin(record, random);
    const SpinLog log = PlayUntilPrepare(record, random);
    // The checks below read up to tick 34, where reel 3 reaches full speed (22 + 13 - 1), so a
    // shorter log must end the test here.
    ASSERT_GE(log.reels.size(), 34u);

    struct Start {
        int firstTick; // tick of the first acceleration step
        int fullSpeed; // speed reached, from tick firstTick + fullSpeed - 1
        int travelled; // pixels moved up to and including that tick
    };
    // Each reel starts in the tick the one before reaches full speed: 1 + 11 - 1 = 11, then 11 +
    // 12 - 1 = 22. Speed grows by 1 a tick, so reel 1 travels 1 + 2 + ... + 11 = 66 pixels. The
    // stop times of this game keep the first stop order, in tick 51, clear of this stretch.
    const std::array<Start, 3> starts{{{1, 11, 66}, {11, 12, 78}, {22, 13, 91}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Start s = starts[i];
        int travelled = 0;
        for (int tick = 1; tick < s.firstTick + s.fullSpeed; ++tick) {
            const TReel& r = log.reels[static_cast<std::size_t>(tick - 1)][i];
            const int expectedSpeed = tick < s.firstTick ? 0 : tick - s.firstTick + 1;
            EXPECT_EQ(r.Speed, expectedSpeed) << "reel " << i + 1 << " tick " << tick;
            EXPECT_EQ(r.Motion, tick < s.firstTick                     ? rmIdle
                                : tick < s.firstTick + s.fullSpeed - 1 ? rmAccelerating
                                                                       : rmFullSpeed)
                << "reel " << i + 1 << " tick " << tick;
            travelled += r.Speed;
        }
        EXPECT_EQ(travelled, s.travelled) << "reel " << i + 1;
    }
    EXPECT_TRUE(random.AllDrawn());
}

struct OrderCase {
    std::array<std::int32_t, 3> stopTime;
    std::array<int, 3> orderedInTick;
};

// The expected tick is the later of the reel's stop time + 2 and the previous order + 1. For stop
// times 25, 69, 60 reel 3 would be due in tick 62, but reel 2 is ordered in 71, so reel 3 follows
// in 72.
TEST(SpinTiming, EachReelIsOrderedInTheFirstTickAfterItsStopTimeAndThePreviousOrder) {
    const OrderCase cases[] = {
        {{49, 40, 60}, {51, 52, 62}}, {{20, 40, 60}, {22, 42, 62}},   {{49, 69, 89}, {51, 71, 91}},
        {{25, 69, 60}, {27, 71, 72}}, {{30, 41, 169}, {32, 43, 171}},
    };
    for (const OrderCase& c : cases) {
        GameRecord record = QuietGame(c.stopTime);
        ScriptedRandom random;
        ExpectQuietStart(random);
        random.Expect(20, 1);
        random.Expect(3, 1);
        random.Expect(3, 1);
        StartSpin(record, random);
        const SpinLog log = PlayUntilPrepare(record, random);
        EXPECT_EQ(log.orderedInTick, c.orderedInTick)
            << "stop times " << c.stopTime[0] << ", " << c.stopTime[1] << ", " << c.stopTime[2];
        EXPECT_TRUE(random.AllDrawn());
    }
}

TEST(SpinTiming, GameWithoutAWinGoesToPrepareInTheTickTheLastReelRests) {
    GameRecord record = QuietGame({20, 40, 60});
    ScriptedRandom random;
    ExpectQuietStart(random);
    random.Expect(20, 1);
    random.Expect(3, 1);
    random.Expect(3, 1);
    StartSpin(record, random);
    const SpinLog log = PlayUntilPrepare(record, random);
    // The reels need not rest in the order of their numbers, so the last one is found from the
    // log; on a tie the loop below keeps the highest number.
    const int lastRest = *std::max_element(log.restedInTick.begin(), log.restedInTick.end());
    int lastReel = 0;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        if (log.restedInTick[static_cast<std::size_t>(reel - 1)] == lastRest) {
            lastReel = reel;
        }
    }
    // Without coins to pay, no tick passes between the last rest and the hand-over.
    EXPECT_EQ(log.ticks, lastRest);
    EXPECT_EQ(record.GameState, gsPrepare);
    EXPECT_EQ(record.Phase, phPayout);
    // Relies on the stop cues of reels 1 to 3 being consecutive values.
    EXPECT_EQ(record.SoundCue, cueStop1 + lastReel - 1)
        << "a game without a win keeps the stop cue of the reel that rested last";
    EXPECT_EQ(record.WinDisplay, 0);
    EXPECT_EQ(record.Payout, -1);
    for (int reel = 1; reel <= ReelCount; ++reel) {
        EXPECT_EQ(record.Reels[reel].Position, record.Reels[reel].TargetPosition);
    }
}

// Stop indices 6, 6, 6 show three top symbols on line 1.
TEST(SpinTiming, TopPrizeWithBothReelThreeNudgesAndCrawlStillLandsExactlyAndPaysTwoHundred) {
    GameRecord record = RecordReadyToSpin({6, 6, 6}, {20, 40, 60}, {110, 150, 270});
    record.Bet = 1;
    ScriptedRandom random{
        {3, 0},                       // top prize: reel 3 nudged
        {200, 0},                     // the rare tell: nudged again
        {1000, 0},                    // Mode down: Mode is 1 after the top prize, stays
        {100, 99},                    // no Mode up
        {1000, 1},                    // no Mode 8
        {5000, 4999},                 // no Mode 1
        {20, 1},      {3, 0}, {3, 1}, // reel 3 crawls for the top-symbol reach
    };
    StartSpin(record, random);
    // 270 plus one pixel for each of the two nudges.
    EXPECT_EQ(record.Reels[3].Position, 272);
    // 60 plus the 80 ticks that a top-symbol reach adds.
    EXPECT_EQ(record.Reels[3].StopTime, 140);
    EXPECT_EQ(record.Reach, 2);
    const SpinLog log = PlayUntilPrepare(record, random);
    EXPECT_TRUE(random.AllDrawn());

    // From reel 2's stop order on, reel 3 creeps 1 pixel per tick until it rests.
    const int crawlFrom = log.orderedInTick[1];
    // The tick of rest is left out, since the reel may already stand still in it.
    for (int tick = crawlFrom; tick < log.restedInTick[2]; ++tick) {
        EXPECT_EQ(log.reels[static_cast<std::size_t>(tick - 1)][2].Speed, 1) << "tick " << tick;
    }
    // Reel 3 started two pixels off the 40-pixel grid of rest positions, so landing exactly shows
    // that the stop absorbs the nudges.
    for (int reel = 1; reel <= ReelCount; ++reel) {
        EXPECT_EQ(record.Reels[reel].Position, record.Reels[reel].TargetPosition);
    }
    EXPECT_EQ(record.Coins, 300);
    EXPECT_EQ(record.WinDisplay, 200);
    EXPECT_EQ(record.BonusFlash, 1);
    EXPECT_EQ(log.ticks, log.restedInTick[2] + 200) << "200 coins, one a tick, then hand-over";
}

TEST(SpinTiming, ReelTwoNudgedWhenModeFallsToTwoStillLandsExactly) {
    GameRecord record = QuietGame({20, 40, 60});
    record.Mode = 3;
    // Replaces the 190 that QuietGame sets, so the nudge below leads to 71.
    record.Reels[2].Position = 70;
    // The second draw, 0 of 1000, makes the Mode fall; the last three belong to the running reels.
    ScriptedRandom random{{200, 1},     {1000, 0}, {100, 99}, {1000, 1},
                          {5000, 4999}, {20, 1},   {3, 1},    {3, 1}};
    StartSpin(record, random);
    EXPECT_EQ(record.Mode, 2);
    EXPECT_EQ(record.Reels[2].Position, 71);
    PlayUntilPrepare(record, random);
    EXPECT_TRUE(random.AllDrawn());
    EXPECT_EQ(record.Reels[2].Position, record.Reels[2].TargetPosition);
    EXPECT_EQ(record.Reels[2].Motion, rmStopped);
}

} // namespace
} // namespace pokorina
