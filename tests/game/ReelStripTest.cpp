/*
 * Checks the reel set-up and the symbol strips behind it. One test scripts the random draws, runs
 * PrepareStep on a record in Mode 5 and compares each reel's stop index, rest position and visible
 * window with a table; the others read the strips through ReelSymbol alone. A window is three
 * neighbouring cells starting at the stop index, so stop index 7 reads up to cell 9, beyond the
 * first seven-cell period.
 */
#include "game/ReelStrip.h"
#include "game/OutcomeDraw.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace pokorina {
namespace {

using testing::ScriptedRandom;

struct WindowCase {
    std::int32_t drawn;                               // stop index as drawn, 0..6
    // A draw of 0 becomes 7 and draws 1 to 6 stay as they are.
    std::int32_t stopIndex;                           // after the reel set-up
    // Follows 30 + 40 * (stopIndex - 1): stop index 3 gives 110, 7 gives 270.
    std::int32_t targetPosition;                      // where the reel rests
    std::array<std::array<std::int32_t, 3>, 3> shown; // per reel: top, middle, bottom
};

const WindowCase WindowCases[] = {
    {1, 1, 30, {{{1, 4, 2}, {4, 3, 2}, {1, 4, 3}}}},
    {2, 2, 70, {{{4, 2, 5}, {3, 2, 1}, {4, 3, 4}}}},
    {3, 3, 110, {{{2, 5, 3}, {2, 1, 5}, {3, 4, 5}}}},
    {4, 4, 150, {{{5, 3, 4}, {1, 5, 4}, {4, 5, 2}}}},
    {5, 5, 190, {{{3, 4, 0}, {5, 4, 0}, {5, 2, 0}}}},
    {6, 6, 230, {{{4, 0, 1}, {4, 0, 4}, {2, 0, 1}}}},
    {0, 7, 270, {{{0, 1, 4}, {0, 4, 3}, {0, 1, 4}}}},
};

TEST(ReelStrip, ReelSetUpGivesEachStopIndexItsTargetAndItsThreeSymbols) {
    for (const WindowCase& c : WindowCases) {
        SCOPED_TRACE(::testing::Message() << "drawn stop index " << c.drawn);
        GameRecord record;
        record.Mode = 5;
        ScriptedRandom random{{7, c.drawn}, {7, c.drawn}, {7, c.drawn}, {10, 9},
                              {3, 2},       {30, 0},      {30, 0},      {30, 0}};
        PrepareStep(record, random);
        EXPECT_TRUE(random.AllDrawn());
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const TReel& r = record.Reels[reel];
            EXPECT_EQ(r.StopIndex, c.stopIndex);
            EXPECT_EQ(r.TargetPosition, c.targetPosition);
            for (int row = 0; row < 3; ++row) {
                EXPECT_EQ(
                    ReelSymbol(reel, r.StopIndex + row),
                    c.shown[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(row)])
                    << "reel " << reel << " row " << row + 1;
            }
        }
    }
}

TEST(ReelStrip, StripsRepeatEverySevenCellsWithEachSymbolOnceAndFourTwice) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        // Comparing with the cell one period earlier is enough, because the equalities chain back
        // to the first seven cells.
        for (int cell = ReelPeriod; cell < ReelCellCount; ++cell) {
            EXPECT_EQ(ReelSymbol(reel, cell), ReelSymbol(reel, cell - ReelPeriod));
        }
        std::array<int, 6> count{};
        for (int cell = 0; cell < ReelPeriod; ++cell) {
            // at() throws on a symbol outside 0 to 5 instead of writing past the array.
            ++count.at(static_cast<std::size_t>(ReelSymbol(reel, cell)));
        }
        EXPECT_EQ(count, (std::array<int, 6>{1, 1, 1, 1, 2, 1})) << "reel " << reel;
    }
}

TEST(ReelStrip, CherryOnReelOneOnlyAtStopIndicesTwoToFour) {
    for (int stopIndex = 1; stopIndex <= 7; ++stopIndex) {
        // Symbol 5 sits in cell 4 of reel 1, so only windows starting at 2, 3 or 4 cover it; its
        // next copy is in cell 11, past the last window's end.
        const bool cherry = ReelSymbol(1, stopIndex) == CherrySymbol ||
                            ReelSymbol(1, stopIndex + 1) == CherrySymbol ||
                            ReelSymbol(1, stopIndex + 2) == CherrySymbol;
        EXPECT_EQ(cherry, stopIndex >= 2 && stopIndex <= 4) << "stop index " << stopIndex;
    }
}

TEST(ReelStrip, ReelSymbolRefusesCellsAndReelsOutsideTheStrips) {
    EXPECT_THROW(ReelSymbol(0, 0), std::out_of_range);
    EXPECT_THROW(ReelSymbol(4, 0), std::out_of_range);
    EXPECT_THROW(ReelSymbol(1, -1), std::out_of_range);
    EXPECT_THROW(ReelSymbol(3, ReelCellCount), std::out_of_range);
}

} // namespace
} // namespace pokorina
