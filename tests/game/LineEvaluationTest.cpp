/*
 * Checks how one line of three symbols changes the record when EvaluateLine judges it. The symbols
 * of reels one to three and the line's number go in; a win is added to Payout and marks the line,
 * while an equal pair on the first two reels can raise Reach and hold reel 3 longer. Only a top
 * prize, or three fours in mode 1, draws random numbers, so each test scripts just the draws its
 * lines should ask for.
 */
#include "game/SpinStart.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace pokorina {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

constexpr std::int32_t ThirdStopTime = 60;

// Mode 3 keeps three fours from drawing, as they do so only in mode 1. Position 150 is the base
// from which the nudge of reel 3 is measured.
GameRecord RecordBeforeEvaluation() {
    GameRecord record;
    record.Mode = 3;
    record.Setting = 4;
    record.Reels[3].StopTime = ThirdStopTime;
    record.Reels[3].Position = 150;
    return record;
}

struct LineCase {
    std::int32_t a, b, c;
    std::vector<ScriptedDraw> draws;
    std::int32_t win;
    std::int32_t reach;
    std::int32_t delay; // ticks added to reel 3's StopTime
};

TEST(EvaluateLine, PaysThePayTableAndRaisesReachOnPairsOfReelsOneAndTwo) {
    // A 5 pays from the first reel on: 5, 5, 5 gives 10, 5, 5, 1 gives 4 and 5, 1, 5 gives 2, but
    // 1, 5, 5 gives nothing. The best match alone counts, so three fives do not add the pair's 4.
    // The draw of 2 for 0, 0, 0 leaves reel 3 unmoved.
    const LineCase cases[] = {
        {0, 0, 0, {{3, 2}}, 200, 2, 80}, {1, 1, 1, {}, 50, 1, 40}, {2, 2, 2, {}, 25, 1, 40},
        {3, 3, 3, {}, 15, 1, 40},        {5, 5, 5, {}, 10, 1, 40}, {4, 4, 4, {}, 5, 1, 40},
        {5, 5, 1, {}, 4, 1, 40},         {5, 5, 0, {}, 4, 1, 40},  {5, 1, 5, {}, 2, 0, 0},
        {5, 0, 0, {}, 2, 0, 0},          {1, 5, 5, {}, 0, 0, 0},   {2, 2, 5, {}, 0, 1, 40},
        {0, 0, 4, {}, 0, 2, 80},         {0, 0, 1, {}, 0, 2, 80},  {0, 1, 0, {}, 0, 0, 0},
        {4, 4, 0, {}, 0, 1, 40},         {1, 2, 3, {}, 0, 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b << ", " << c.c);
        GameRecord record = RecordBeforeEvaluation();
        ScriptedRandom random;
        for (const ScriptedDraw& draw : c.draws) {
            random.Expect(draw.bound, draw.value);
        }
        EvaluateLine(record, random, c.a, c.b, c.c, 3);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Payout, c.win);
        EXPECT_EQ(record.Reach, c.reach);
        EXPECT_EQ(record.Reels[3].StopTime, ThirdStopTime + c.delay);
        for (int line = 1; line <= LineCount; ++line) {
            // A reach without a win, such as 2, 2, 5, leaves the line unmarked.
            EXPECT_EQ(record.LineWon[line], line == 3 && c.win > 0 ? 1 : 0) << "line " << line;
        }
    }
}

TEST(EvaluateLine, ReachOnlyRisesAndEveryTopPairAddsFortyTicks) {
    struct Case {
        std::int32_t reachBefore;
        std::int32_t a, b;
        std::int32_t reach;
        std::int32_t delay;
    };
    // These rows split the 80 ticks of a first pair of zeros: 40 come with the rise of Reach from
    // 0, and 40 with each pair of zeros, even at reach 2. A lesser pair adds nothing once Reach is
    // 1 or more and never lowers it.
    const Case cases[] = {
        {1, 4, 4, 1, 0}, {1, 0, 0, 2, 40}, {2, 0, 0, 2, 40}, {2, 3, 3, 2, 0}, {2, 1, 2, 2, 0},
    };
    for (const Case& c : cases) {
        GameRecord record = RecordBeforeEvaluation();
        record.Reach = c.reachBefore;
        ScriptedRandom random;
        EvaluateLine(record, random, c.a, c.b, 2, 1);
        EXPECT_EQ(record.Reach, c.reach) << "reach " << c.reachBefore << " pair " << c.a;
        EXPECT_EQ(record.Reels[3].StopTime, ThirdStopTime + c.delay);
    }
}

TEST(EvaluateLine, TopPrizeSetsModeOneAndNudgesReelThreeTwoTimesInThree) {
    for (const std::int32_t draw : {0, 1, 2}) {
        GameRecord record = RecordBeforeEvaluation();
        record.Mode = 8;
        ScriptedRandom random{{3, draw}};
        EvaluateLine(record, random, 0, 0, 0, 2);
        EXPECT_EQ(record.Mode, 1);
        // Draws 0 and 1 of three move the reel from 150 to 151; draw 2 leaves it.
        EXPECT_EQ(record.Reels[3].Position, draw < 2 ? 151 : 150) << "draw " << draw;
        EXPECT_EQ(record.LineWon[2], 1);
    }
}

TEST(EvaluateLine, ThreeFoursInModeOneMayDrawANewModeAndSetting) {
    struct Case {
        std::int32_t mode;
        std::vector<ScriptedDraw> draws;
        std::int32_t newMode;
        std::int32_t newSetting;
    };
    // The first draw, out of 10, lets a change through below 8: 7 does, 8 does not. Then the draw
    // out of 6 plus 3 is the new mode, so 5 gives 8, and the draw out of 8 plus 1 is the new
    // setting, so 0 gives 1.
    const Case cases[] = {
        {1, {{10, 7}, {6, 5}, {8, 0}}, 8, 1},
        {1, {{10, 0}, {6, 0}, {8, 7}}, 3, 8},
        {1, {{10, 8}}, 1, 4},
        {1, {{10, 9}}, 1, 4},
        {2, {}, 2, 4},
        {5, {}, 5, 4},
    };
    for (const Case& c : cases) {
        GameRecord record = RecordBeforeEvaluation();
        record.Mode = c.mode;
        ScriptedRandom random;
        for (const ScriptedDraw& draw : c.draws) {
            random.Expect(draw.bound, draw.value);
        }
        EvaluateLine(record, random, 4, 4, 4, 1);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Payout, 5);
        EXPECT_EQ(record.Mode, c.newMode) << "mode " << c.mode;
        EXPECT_EQ(record.Setting, c.newSetting) << "mode " << c.mode;
    }
}

TEST(EvaluateLine, AddsToThePayoutAndLeavesOtherLinesMarks) {
    GameRecord record = RecordBeforeEvaluation();
    record.Payout = 4;
    record.LineWon[5] = 1;
    ScriptedRandom random;
    EvaluateLine(record, random, 1, 1, 1, 2);
    EvaluateLine(record, random, 2, 3, 1, 4);
    // The 4 coins already there plus 50 for the three ones; the second line wins nothing. Since
    // neither Payout nor old marks are reset here, the caller has to clear them before the first
    // line of a spin.
    EXPECT_EQ(record.Payout, 54);
    EXPECT_EQ(record.LineWon[2], 1);
    EXPECT_EQ(record.LineWon[4], 0);
    EXPECT_EQ(record.LineWon[5], 1);
}

} // namespace
} // namespace pokorina
