/*
 * Pins down what StartSpin and UpdateLineLamps do to a prepared record. Each spin test builds a
 * record with ReadyGame, queues the expected draws in the order the spin asks for them, calls
 * StartSpin and then inspects the record; AllDrawn shows that no scripted draw was left over.
 * Draws for winning lines come first, then the draws that can move the Mode. One test replaces the
 * script with a DrawEnumerator, which walks the branches and sums their exact probabilities.
 */
#include "game/SpinStart.h"
#include "analysis/DrawEnumerator.h"

#include "tests/game/PlayHarness.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace pokorina {
namespace {

using testing::RecordReadyToSpin;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// The five draws that follow the line evaluation when nothing moves.
const std::vector<ScriptedDraw> QuietDraws{
    {200, 1}, {1000, 999}, {100, 99}, {1000, 1}, {5000, 4999}};

// The second argument holds the reels' stop times and the third their starting positions. Later
// expectations build on these numbers: 60 is reel 3's stop time before any reach, and 190 and 230
// are where reels 2 and 3 stand before any nudge.
GameRecord ReadyGame(std::array<std::int32_t, 3> stopIndex, std::int32_t bet) {
    GameRecord record = RecordReadyToSpin(stopIndex, {20, 40, 60}, {150, 190, 230});
    record.Bet = bet;
    return record;
}

// Appends to the script, so calling it twice queues the second list behind the first.
void Expect(ScriptedRandom& random, const std::vector<ScriptedDraw>& draws) {
    for (const ScriptedDraw& draw : draws) {
        random.Expect(draw.bound, draw.value);
    }
}

TEST(StartSpin, StartsReelOneAndClearsTheCountersOfTheSpin) {
    GameRecord record = ReadyGame({1, 1, 1}, 1);
    record.SoundCue = cueBet;
    // The stale values here and in Payout differ from what the spin must leave, so a counter that
    // is not reset shows up.
    record.FrameCount = 5000;
    record.Payout = -1;
    record.LineWon[4] = 1;
    ScriptedRandom random;
    Expect(random, QuietDraws);
    StartSpin(record, random);
    EXPECT_TRUE(random.AllDrawn());
    EXPECT_EQ(record.SoundCue, cueStart);
    EXPECT_EQ(record.Phase, phStop1);
    EXPECT_EQ(record.Reels[1].Motion, rmAccelerating);
    EXPECT_EQ(record.Reels[2].Motion, rmIdle);
    EXPECT_EQ(record.Reels[3].Motion, rmIdle);
    EXPECT_EQ(record.FrameCount, 0);
    EXPECT_EQ(record.Payout, 0);
    EXPECT_EQ(record.LineWon[4], 1) << "the bet's lamp update clears LineWon, not the spin";
}

struct BetCase {
    std::array<std::int32_t, 3> stopIndex;
    std::int32_t bet;
    // Draws made while the lines are evaluated, before QuietDraws; the cases need one only when a
    // lit line shows three top symbols.
    std::vector<ScriptedDraw> lineDraws;
    std::int32_t payout;
    // 0 without a reach, 1 for an ordinary one and 2 for one with top symbols.
    std::int32_t reach;
    std::int32_t thirdStopTime;
    std::array<std::int32_t, 5> lineWon;
};

TEST(StartSpin, EvaluatesExactlyTheLitLines) {
    // 5, 5, 5: line 1 shows 4, 4, 2 and line 3 shows three top symbols.
    // 7, 7, 7: line 2 shows three top symbols, line 1 shows 1, 4, 1.
    // 2, 3, 2: line 3 shows 5, 5, 4 and line 5 shows 5, 1, 4.
    const BetCase cases[] = {
        {{5, 5, 5}, 1, {}, 0, 1, 100, {0, 0, 0, 0, 0}},
        {{5, 5, 5}, 2, {}, 0, 1, 100, {0, 0, 0, 0, 0}},
        {{5, 5, 5}, 3, {{3, 2}}, 200, 2, 140, {0, 0, 1, 0, 0}},
        {{5, 5, 5}, 5, {{3, 2}}, 200, 2, 140, {0, 0, 1, 0, 0}},
        {{7, 7, 7}, 1, {}, 0, 0, 60, {0, 0, 0, 0, 0}},
        {{7, 7, 7}, 2, {{3, 2}}, 200, 2, 140, {0, 1, 0, 0, 0}},
        {{2, 3, 2}, 2, {}, 0, 0, 60, {0, 0, 0, 0, 0}},
        {{2, 3, 2}, 3, {}, 4, 1, 100, {0, 0, 1, 0, 0}},
        {{2, 3, 2}, 5, {}, 6, 1, 100, {0, 0, 1, 0, 1}},
    };
    for (const BetCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stop indices " << c.stopIndex[0] << c.stopIndex[1]
                                          << c.stopIndex[2] << " bet " << c.bet);
        GameRecord record = ReadyGame(c.stopIndex, c.bet);
        ScriptedRandom random;
        // The order matters: the lines are evaluated before the draws that move the Mode.
        Expect(random, c.lineDraws);
        Expect(random, QuietDraws);
        StartSpin(record, random);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Payout, c.payout);
        EXPECT_EQ(record.Reach, c.reach);
        EXPECT_EQ(record.Reels[3].StopTime, c.thirdStopTime);
        for (int line = 1; line <= LineCount; ++line) {
            EXPECT_EQ(record.LineWon[line], c.lineWon[static_cast<std::size_t>(line - 1)])
                << "line " << line;
        }
    }
}

struct ModeMoveCase {
    const char* what;
    std::int32_t setting;
    std::int32_t mode;
    std::int32_t bet;
    // In order: the reel 3 tell (on 0), the fall, the rise, the jump to Mode 8 (on 0) and the fall
    // to Mode 1. From Mode 1 a successful rise draw is followed by a draw of 2. The other draws
    // are made even when the Mode cannot move, as from Mode 8.
    std::vector<ScriptedDraw> draws;
    // The moves apply in sequence, so a later one works on the result of an earlier one: from 3, a
    // fall to 2 and a rise end at 3 again, and the last draw overrides even Mode 8.
    std::int32_t newMode;
    // Pixels reel 2 is moved ahead when the Mode arrives at 2, from 3 or from 1; it stays moved if
    // the Mode then leaves 2.
    std::int32_t secondReelNudge;
    std::int32_t thirdReelNudge;
};

TEST(StartSpin, MovesTheModeByChanceWithItsDraws) {
    constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();
    const ModeMoveCase cases[] = {
        {"rare reel 3 tell",
         1,
         5,
         1,
         {{200, 0}, {1000, 8}, {100, 1}, {1000, 1}, {5000, 2}},
         5,
         0,
         1},
        {"down at setting 1, bet 1",
         1,
         5,
         1,
         {{200, 1}, {1000, 7}, {100, 1}, {1000, 1}, {5000, 2}},
         4,
         0,
         0},
        {"down at setting 8, bet 5",
         8,
         5,
         5,
         {{200, 1}, {1000, 74}, {100, 5}, {1000, 1}, {5000, 6}},
         4,
         0,
         0},
        {"no down at 75 in 1000",
         8,
         5,
         5,
         {{200, 1}, {1000, 75}, {100, 5}, {1000, 1}, {5000, 6}},
         5,
         0,
         0},
        {"down to 2 nudges reel 2",
         1,
         3,
         1,
         {{200, 1}, {1000, 0}, {100, 1}, {1000, 1}, {5000, 2}},
         2,
         1,
         0},
        {"down to 2 and up again nudges once",
         1,
         3,
         1,
         {{200, 1}, {1000, 0}, {100, 0}, {1000, 1}, {5000, 2}},
         3,
         1,
         0},
        {"Mode 2 does not fall",
         1,
         2,
         1,
         {{200, 1}, {1000, 0}, {100, 1}, {1000, 1}, {5000, 2}},
         2,
         0,
         0},
        {"Mode 1 rises to 2 only half the time",
         1,
         1,
         1,
         {{200, 1}, {1000, 0}, {100, 0}, {2, 0}, {1000, 1}, {5000, 2}},
         1,
         0,
         0},
        {"Mode 1 rises to 2 and nudges reel 2",
         1,
         1,
         1,
         {{200, 1}, {1000, 0}, {100, 0}, {2, 1}, {1000, 1}, {5000, 2}},
         2,
         1,
         0},
        {"Mode 2 rises to 3 without a second draw",
         1,
         2,
         1,
         {{200, 1}, {1000, 8}, {100, 0}, {1000, 1}, {5000, 2}},
         3,
         0,
         0},
        {"up below the bet",
         1,
         5,
         4,
         {{200, 1}, {1000, 999}, {100, 3}, {1000, 1}, {5000, 5}},
         6,
         0,
         0},
        {"Mode 7 rises to 8",
         1,
         7,
         1,
         {{200, 1}, {1000, 8}, {100, 0}, {1000, 1}, {5000, 2}},
         8,
         0,
         0},
        {"Mode 8 does not rise",
         1,
         8,
         1,
         {{200, 1}, {1000, 8}, {100, 0}, {1000, 1}, {5000, 2}},
         8,
         0,
         0},
        {"one in 1000 to Mode 8",
         1,
         4,
         1,
         {{200, 1}, {1000, 8}, {100, 1}, {1000, 0}, {5000, 2}},
         8,
         0,
         0},
        {"Mode 1 overrides Mode 8",
         1,
         4,
         1,
         {{200, 1}, {1000, 8}, {100, 1}, {1000, 0}, {5000, 1}},
         1,
         0,
         0},
        {"Mode 1 on a draw up to the bet",
         1,
         6,
         5,
         {{200, 1}, {1000, 999}, {100, 99}, {1000, 1}, {5000, 5}},
         1,
         0,
         0},
        {"no Mode 1 above the bet",
         1,
         6,
         5,
         {{200, 1}, {1000, 999}, {100, 99}, {1000, 1}, {5000, 6}},
         6,
         0,
         0},
        {"a stored Setting at the top of the range wraps and never lowers",
         Huge,
         5,
         5,
         {{200, 1}, {1000, 0}, {100, 99}, {1000, 1}, {5000, 4999}},
         5,
         0,
         0},
    };
    for (const ModeMoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord record = ReadyGame({1, 1, 1}, c.bet);
        record.Setting = c.setting;
        record.Mode = c.mode;
        ScriptedRandom random;
        Expect(random, c.draws);
        StartSpin(record, random);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Mode, c.newMode);
        EXPECT_EQ(record.Reels[2].Position, 190 + c.secondReelNudge);
        EXPECT_EQ(record.Reels[3].Position, 230 + c.thirdReelNudge);
    }
}

// The chance of each Mode after one spin from Mode 5 with Setting 8 and Bet 5, over every
// branch of the spin's draws; draws are grouped by the thresholds they are compared with.
TEST(StartSpin, ModeMovesHaveTheirExactChances) {
    DrawEnumerator enumerator;
    // Each list gives the first value of every group, so here the groups are 0 and 1 to 199. A
    // group must not straddle a threshold, or one outcome would stand for values that behave
    // differently.
    enumerator.GroupValues(200, {0, 1});
    // Two draws share this bound: the fall compares with 75 and the jump to Mode 8 only wants 0,
    // so both limits have to split the range.
    enumerator.GroupValues(1000, {0, 1, 75});
    enumerator.GroupValues(100, {0, 5});
    // With bet 5 the values 0 to 5 lead to Mode 1, which is six of 5000.
    enumerator.GroupValues(5000, {0, 6});
    std::array<ExactFraction, 9> modeChance{};
    enumerator.ForEachBranch([&](RandomSource& random) {
        // Stop indices 1, 1, 1 show no top symbol on any reel, so the line evaluation adds no draw
        // to the branches.
        GameRecord record = ReadyGame({1, 1, 1}, 5);
        record.Setting = 8;
        record.Mode = 5;
        StartSpin(record, random);
        // Indexed by Mode, with slot 0 unused; at() throws if a spin leaves a Mode above 8.
        modeChance.at(static_cast<std::size_t>(record.Mode)) += enumerator.BranchProbability();
    });
    const ExactFraction down(75, 1000);
    const ExactFraction noDown(925, 1000);
    const ExactFraction up(5, 100);
    const ExactFraction noUp(95, 100);
    const ExactFraction eight(1, 1000);
    const ExactFraction noEight(999, 1000);
    const ExactFraction one(6, 5000);
    const ExactFraction noOne(4994, 5000);
    // Mode 1 is decided last and overrides the rest, so its chance has no other factor. The five
    // expected chances add up to exactly 1, which leaves nothing for Modes 2, 3 and 7.
    EXPECT_EQ(modeChance[1], one);
    EXPECT_EQ(modeChance[8], eight * noOne);
    EXPECT_EQ(modeChance[4], down * noUp * noEight * noOne);
    EXPECT_EQ(modeChance[6], noDown * up * noEight * noOne);
    // Mode 5 remains either when nothing moves or when a fall to 4 is undone by the rise.
    EXPECT_EQ(modeChance[5], (down * up + noDown * noUp) * noEight * noOne);
}

TEST(UpdateLineLamps, LightsTheLinesOfTheBetAndClearsTheWinningLines) {
    // Lamp pattern 2(line - 1) shows line's lamp off, the pattern after it the lamp lit.
    constexpr std::array<std::array<std::int32_t, LineCount>, 6> lampsOfBet{{
        {0, 2, 4, 6, 8},
        {1, 2, 4, 6, 8},
        {1, 3, 4, 6, 8},
        {1, 3, 5, 6, 8},
        {1, 3, 5, 7, 8},
        {1, 3, 5, 7, 9},
    }};
    for (std::int32_t bet = 0; bet <= 5; ++bet) {
        GameRecord record;
        record.Bet = bet;
        record.LineWon.items = {1, 1, 1, 1, 1};
        // 99 is no lamp pattern in the table, so a lamp the update skips is noticed, also at bet
        // 0, where every lamp must be written as off.
        record.LineLamp.items = {99, 99, 99, 99, 99};
        UpdateLineLamps(record);
        EXPECT_EQ(record.LineLamp.items, lampsOfBet[static_cast<std::size_t>(bet)])
            << "bet " << bet;
        EXPECT_EQ(record.LineWon.items, (std::array<std::int32_t, LineCount>{0, 0, 0, 0, 0}));
    }
}

} // namespace
} // namespace pokorina
