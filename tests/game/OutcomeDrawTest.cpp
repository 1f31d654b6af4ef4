/*
 * Tests the gsPrepare step, which draws three stop indices, applies the rule of the record's Mode,
 * accepts or rejects the outcome and sets the reels up, together with the table its forced
 * combinations come from. The step tests script their random draws, so they pin down which draws a
 * rule makes as well as its result. A stop index names the strip place in a reel's top row, and
 * the table tests use that to work out the symbols on the five lines. They check both that entries
 * show their row's symbols and that no listed kind of win is left out.
 */
#include "game/OutcomeDraw.h"
#include "game/CombinationTable.h"
#include "game/ReelStrip.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace pokorina {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// The three set-up draws of an accepted or rejected step that ends normally.
const std::vector<ScriptedDraw> SetUpDraws{{30, 0}, {30, 0}, {30, 0}};

// A rejected case still ends with TickGoesOn and a full reel set-up; what tells it from an
// accepted one is GameState, which stays gsPrepare.
struct ModeCase {
    const char* what;
    std::int32_t mode;
    // The first four draws are the same in each case: three of bound 7 for the reels and one of
    // bound 10 for the suppression. What follows depends on the mode and on the values drawn
    // before, so one value can lengthen the list.
    std::vector<ScriptedDraw> draws; // up to the reel set-up
    bool accepted;
    std::array<std::int32_t, 3> stopIndex; // after the set-up (0 shown as 7)
};

// The cherry rule concerns reel 1 at index 2, 3 or 4, the stops that bring strip place 4 into
// view. Outside Mode 6 it takes a draw of bound 3 and lets the cherry stand on a 2 only; that draw
// is made even when reel 1 shows no cherry, as in the first case. Mode 6 rejects a cherry without
// the draw, and Mode 8 rejects it even after a 2.
const std::vector<ModeCase>& ModeCases() {
    // Suppression is settled on the drawn indices, before a mode forces anything: with a bound-10
    // draw of 7 a drawn 0, 0, 0 is rejected, with an 8 it stands. A top prize forced by Mode 2
    // therefore escapes it, while in Mode 1 a forced 1, 4, 1 does not lift a rejection already
    // made. Within Mode 2 the later forcing wins: {3, 0}, {5, 3} picks a near miss, then {12, 0},
    // {5, 0} overwrites it with 7, 7, 7.
    static const std::vector<ModeCase> cases{
        {"plain draw stands", 5, {{7, 1}, {7, 2}, {7, 3}, {10, 0}, {3, 0}}, true, {1, 2, 3}},
        {"drawn top prize suppressed",
         5,
         {{7, 0}, {7, 0}, {7, 0}, {10, 7}, {3, 0}},
         false,
         {7, 7, 7}},
        {"drawn top prize escapes the suppression",
         5,
         {{7, 0}, {7, 0}, {7, 0}, {10, 8}, {3, 0}},
         true,
         {7, 7, 7}},
        {"drawn near miss suppressed",
         5,
         {{7, 5}, {7, 6}, {7, 2}, {10, 0}, {3, 2}},
         false,
         {5, 6, 2}},
        {"cherry on reel 1 rejected",
         5,
         {{7, 2}, {7, 0}, {7, 0}, {10, 9}, {3, 1}},
         false,
         {2, 7, 7}},
        {"cherry on reel 1 stands on a cherry draw of 2",
         5,
         {{7, 4}, {7, 0}, {7, 0}, {10, 9}, {3, 2}},
         true,
         {4, 7, 7}},
        {"Mode 9 has no rule of its own",
         9,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}},
         true,
         {1, 1, 1}},

        {"Mode 1 forces a random entry of a random row",
         1,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {2, 0}, {6, 2}, {5, 1}, {3, 0}},
         true,
         {7, 3, 7}},
        {"Mode 1 forces nothing on a 1",
         1,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {2, 1}, {3, 0}},
         true,
         {1, 1, 1}},
        {"Mode 1 forced cherries meet the cherry rule",
         1,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {2, 0}, {6, 5}, {5, 0}, {3, 1}},
         false,
         {4, 5, 5}},
        {"Mode 1 forcing does not undo the suppression",
         1,
         {{7, 0}, {7, 0}, {7, 0}, {10, 0}, {2, 0}, {6, 2}, {5, 0}, {3, 0}},
         false,
         {1, 4, 1}},

        {"Mode 2 near miss",
         2,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {5, 1}, {12, 3}, {3, 0}},
         true,
         {6, 6, 1}},
        {"Mode 2 top prize overrides the near miss",
         2,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {5, 3}, {12, 0}, {5, 0}, {3, 0}},
         true,
         {7, 7, 7}},
        {"Mode 2 top prize is never suppressed",
         2,
         {{7, 1}, {7, 2}, {7, 3}, {10, 0}, {3, 1}, {12, 0}, {5, 4}, {3, 0}},
         true,
         {5, 6, 7}},
        {"Mode 2 forces nothing",
         2,
         {{7, 1}, {7, 2}, {7, 3}, {10, 0}, {3, 2}, {12, 11}, {3, 0}},
         true,
         {1, 2, 3}},

        {"Mode 3 forced cherries rejected",
         3,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {5, 2}, {3, 1}},
         false,
         {2, 3, 3}},
        {"Mode 3 forced cherries stand on a cherry draw of 2",
         3,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {5, 2}, {3, 2}},
         true,
         {2, 3, 3}},
        {"Mode 3 forces nothing",
         3,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 1}, {3, 0}},
         true,
         {1, 1, 1}},

        {"Mode 4 cherry index rejected",
         4,
         {{7, 6}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {3, 0}},
         false,
         {3, 1, 1}},
        {"Mode 4 cherry index stands on a cherry draw of 2",
         4,
         {{7, 6}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {3, 2}},
         true,
         {3, 1, 1}},

        {"Mode 6 rejects a cherry without drawing",
         6,
         {{7, 3}, {7, 1}, {7, 1}, {10, 9}},
         false,
         {3, 1, 1}},
        {"Mode 6 accepts without drawing", 6, {{7, 5}, {7, 1}, {7, 1}, {10, 9}}, true, {5, 1, 1}},

        {"Mode 7 sets reels 2 and 3",
         7,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 2}, {3, 0}, {3, 0}, {3, 2}},
         true,
         {1, 6, 3}},
        {"Mode 7 sets neither",
         7,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 2}, {3, 1}, {3, 1}},
         true,
         {1, 1, 1}},
        {"Mode 7 rules come after the cherry rule",
         7,
         {{7, 2}, {7, 1}, {7, 1}, {10, 9}, {3, 0}, {3, 0}, {3, 1}},
         false,
         {2, 6, 1}},

        {"Mode 8 accepts a plain draw",
         8,
         {{7, 1}, {7, 1}, {7, 1}, {10, 9}, {3, 0}},
         true,
         {1, 1, 1}},
        {"Mode 8 rejects a cherry the cherry rule let pass",
         8,
         {{7, 3}, {7, 1}, {7, 1}, {10, 9}, {3, 2}},
         false,
         {3, 1, 1}},
        {"Mode 8 lets three 4s stand",
         8,
         {{7, 5}, {7, 5}, {7, 1}, {10, 9}, {3, 0}},
         true,
         {5, 5, 1}},
    };
    return cases;
}

TEST(OutcomeDraw, EachModeAppliesItsRuleWithItsDraws) {
    for (const ModeCase& c : ModeCases()) {
        SCOPED_TRACE(c.what);
        GameRecord record;
        record.GameState = gsPrepare;
        record.Mode = c.mode;
        ScriptedRandom random;
        // The draws of the rule come first and the three stop-time draws last. The set-up runs for
        // a rejected outcome too, so each case needs both lists.
        for (const ScriptedDraw& draw : c.draws) {
            random.Expect(draw.bound, draw.value);
        }
        for (const ScriptedDraw& draw : SetUpDraws) {
            random.Expect(draw.bound, draw.value);
        }
        EXPECT_EQ(PrepareStep(record, random), PrepareEnd::TickGoesOn);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.GameState, c.accepted ? gsPlay : gsPrepare);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            EXPECT_EQ(record.Reels[reel].StopIndex, c.stopIndex[static_cast<std::size_t>(reel - 1)])
                << "reel " << reel;
        }
    }
}

// Mode 8 returns before the reel set-up when the three drawn digits spell an entry of table rows 2
// to 5. A drawn 3, 1, 3 thus ends the tick early, whereas the 3, 1, 1 in ModeCases is rejected but
// still set up.
TEST(OutcomeDraw, ModeEightEndsTheTickEarlyOnADrawTextOfRowsTwoToFive) {
    for (const char* drawText : {"141", "631", "336", "313", "245"}) {
        SCOPED_TRACE(drawText);
        GameRecord record;
        record.Mode = 8;
        // These values show whether the set-up ran, since it would make Speed 0 and Motion rmIdle.
        // A StopTime of 99 cannot come from it either, as the highest it gives is 89, for reel 3.
        TReel before;
        before.Speed = 7;
        before.Motion = rmStopped;
        before.StopTime = 99;
        before.TargetPosition = 150;
        before.Position = 150;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            record.Reels[reel] = before;
        }
        ScriptedRandom random;
        for (int k = 0; k < 3; ++k) {
            random.Expect(7, drawText[k] - '0');
        }
        random.Expect(10, 9);
        // A 2 lets 336, 313 and 245 past the cherry rule, as their first digit is a cherry index.
        // What remains to be seen is the Mode 8 rule alone.
        random.Expect(3, 2);
        EXPECT_EQ(PrepareStep(record, random), PrepareEnd::TickEndsEarly);
        EXPECT_TRUE(random.AllDrawn()) << "no set-up draws";
        EXPECT_EQ(record.GameState, gsPrepare);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const TReel& r = record.Reels[reel];
            EXPECT_EQ(r.StopIndex, drawText[reel - 1] - '0') << "0 not yet replaced by 7";
            EXPECT_EQ(r.Speed, before.Speed);
            EXPECT_EQ(r.Motion, before.Motion);
            EXPECT_EQ(r.StopTime, before.StopTime);
            EXPECT_EQ(r.TargetPosition, before.TargetPosition);
        }
    }
}

// The record carries leftovers of a finished game, so each reset shows. Position is the exception:
// it has to survive, because the next spin starts from where the reels stand.
TEST(OutcomeDraw, AcceptedStepResetsTheGameAndSetsTheReelsUp) {
    struct Case {
        std::int32_t stopTimeDraw;
        std::array<std::int32_t, 3> stopTime;
    };
    // StopTime is 20 * reel plus a draw from 0 to 29, and both ends of that range are tried: 29
    // gives 49, 69 and 89. The ranges of neighbouring reels overlap, 20 to 49 and 40 to 69, so the
    // order of stopping has to come from the phases in StopSchedule and not from these times.
    for (const Case c : {Case{0, {20, 40, 60}}, Case{29, {49, 69, 89}}}) {
        GameRecord record;
        record.Mode = 5;
        record.Bet = 3;
        record.Phase = phPayout;
        record.Reach = 2;
        record.Payout = -1;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            record.Reels[reel].Motion = rmStopped;
            record.Reels[reel].Speed = 4;
            record.Reels[reel].Position = 111;
        }
        ScriptedRandom random{{7, 0},
                              {7, 5},
                              {7, 6},
                              {10, 0},
                              {3, 0},
                              {30, c.stopTimeDraw},
                              {30, c.stopTimeDraw},
                              {30, c.stopTimeDraw}};
        EXPECT_EQ(PrepareStep(record, random), PrepareEnd::TickGoesOn);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.GameState, gsPlay);
        EXPECT_EQ(record.Bet, 0);
        EXPECT_EQ(record.Phase, phIdle);
        EXPECT_EQ(record.Reach, 0);
        // The 0 drawn for reel 1 is set up as index 7, which makes its target 40 * 7 - 10 = 270.
        // Left at 0 it would give -10, a position no reel takes.
        const std::array<std::int32_t, 3> stopIndex{7, 5, 6};
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const TReel& r = record.Reels[reel];
            const auto i = static_cast<std::size_t>(reel - 1);
            EXPECT_EQ(r.StopIndex, stopIndex[i]);
            EXPECT_EQ(r.TargetPosition, 40 * stopIndex[i] - 10);
            EXPECT_EQ(r.StopTime, c.stopTime[i]);
            EXPECT_EQ(r.Speed, 0);
            EXPECT_EQ(r.Motion, rmIdle);
            EXPECT_EQ(r.Position, 111) << "the reels stand where the last game left them";
        }
    }
}

// The caller chooses the row, and the single draw chooses the entry. The indices are compared with
// the bare digits, so a 0 in the table is still 0 here and turns into 7 only in the reel set-up.
TEST(ForceCombination, SetsTheStopIndicesOfTheDrawnEntry) {
    for (int row = 0; row < CombinationRowCount; ++row) {
        for (int entry = 0; entry < CombinationEntryCount; ++entry) {
            GameRecord record;
            ScriptedRandom random{{5, entry}};
            ForceCombination(record, random, row);
            EXPECT_TRUE(random.AllDrawn());
            const std::string_view text =
                CombinationTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(entry)];
            for (int reel = 1; reel <= ReelCount; ++reel) {
                EXPECT_EQ(record.Reels[reel].StopIndex,
                          text[static_cast<std::size_t>(reel - 1)] - '0');
            }
        }
    }
}

// The rows of each reel (1 top, 2 middle, 3 bottom) that the five lines take.
constexpr std::array<std::array<int, 3>, 5> LineRows{{
    {2, 2, 2},
    {1, 1, 1},
    {3, 3, 3},
    {1, 2, 3},
    {3, 2, 1},
}};

// Row 1 shows the strip place of the stop index itself and the rows below it the next two, so
// index 5 shows places 5, 6 and 7. With 0 counted as 7 the places asked for run from 1 to 9, and
// ReelSymbol has to answer for 8 and 9 as well.
std::int32_t ShownAt(std::int32_t stopIndex, int reel, int row) {
    return ReelSymbol(reel, (stopIndex == 0 ? 7 : stopIndex) + row - 1);
}

// Catches an entry in the wrong row or column of the table. Row 1, entry 1 is 6, 6, 1 on the
// middle line: that is place 7 on reels 1 and 2 and place 2 on reel 3, which must show 0, 0 and 4.
TEST(CombinationTable, EachEntryShowsItsRowsCombinationOnItsLine) {
    // entry -> line, row -> symbols on reels 1, 2, 3
    const std::array<int, 5> lineOfEntry{2, 1, 3, 4, 5};
    const std::array<std::array<std::int32_t, 3>, 6> rowSymbols{
        {{0, 0, 0}, {0, 0, 4}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}}};
    for (std::size_t row = 0; row < 6; ++row) {
        for (std::size_t entry = 0; entry < 5; ++entry) {
            const std::string_view text = CombinationTable[row][entry];
            const auto& rows = LineRows[static_cast<std::size_t>(lineOfEntry[entry] - 1)];
            for (int reel = 1; reel <= 3; ++reel) {
                const auto i = static_cast<std::size_t>(reel - 1);
                EXPECT_EQ(ShownAt(text[i] - '0', reel, rows[i]), rowSymbols[row][i])
                    << "row " << row << " entry " << entry << " reel " << reel;
            }
        }
    }
}

// Rows 0 and 2..5 hold every stop-index combination that shows three of symbols 0, 1, 2, 3
// or 5 on a line, in the right row for that symbol.
TEST(CombinationTable, HoldsEveryCombinationOfThreeOfASymbolOtherThanFour) {
    // Leads from a symbol to its table row. Row 1 is passed over because it holds the near misses,
    // two 0s and a 4. The -1 for symbol 4 is never used as an index, since the loop skips that
    // symbol before the lookup.
    const std::array<int, 6> rowOfSymbol{0, 2, 3, 4, -1, 5};
    // The indices take the drawn range 0 to 6, so 7 * 7 * 7 = 343 combinations are tried on five
    // lines each. The text spells the seventh stop as 0, and the table has to do the same or the
    // entry is not found.
    for (int a = 0; a < 7; ++a) {
        for (int b = 0; b < 7; ++b) {
            for (int c = 0; c < 7; ++c) {
                const std::array<int, 3> index{a, b, c};
                const std::string text{static_cast<char>('0' + a), static_cast<char>('0' + b),
                                       static_cast<char>('0' + c)};
                for (const auto& rows : LineRows) {
                    const std::int32_t symbol = ShownAt(index[0], 1, rows[0]);
                    if (symbol == 4 || ShownAt(index[1], 2, rows[1]) != symbol ||
                        ShownAt(index[2], 3, rows[2]) != symbol) {
                        continue;
                    }
                    const auto& entries = CombinationTable[static_cast<std::size_t>(
                        rowOfSymbol[static_cast<std::size_t>(symbol)])];
                    EXPECT_NE(std::find(entries.begin(), entries.end(), text), entries.end())
                        << text << " shows three " << symbol;
                }
            }
        }
    }
}

} // namespace
} // namespace pokorina
