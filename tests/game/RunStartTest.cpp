/*
 * Checks how a run begins: StartRun gets a blank record, a starting credit and three scripted
 * draws, and must fill in credit, reel positions, lamps and first state. The draws are consumed in
 * reel order, so a reel placed out of turn shows up as a wrong position.
 */
#include "game/RunStart.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>

namespace pokorina {
namespace {

using testing::ScriptedRandom;

// The limit lies between 50 and 51 coins: 51 goes on to gsPrepare, 50 or fewer to gsNewMachine. A
// draw d from 0 to 6 puts a reel at 40 * d + 30, so 0 gives 30 and 6 gives 270, the rest positions
// of stops 1 to 7.
TEST(StartRun, TakesTheCreditPlacesTheReelsAndStartsANewMachineOnASmallCredit) {
    struct Case {
        StartingCredit credit;
        std::array<std::int32_t, 3> positionDraw;
        std::int32_t state;
        std::array<std::int32_t, 3> position;
    };
    const Case cases[] = {
        {{300, 4, 5}, {0, 1, 2}, gsPrepare, {30, 70, 110}},
        {{51, 8, 7}, {6, 5, 4}, gsPrepare, {270, 230, 190}},
        {{50, 2, 3}, {3, 3, 6}, gsNewMachine, {150, 150, 270}},
        {{0, 0, 0}, {0, 0, 0}, gsNewMachine, {30, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "coins " << c.credit.Coins);
        GameRecord record;
        // Switched on beforehand, so that the 0 expected below proves StartRun resets it.
        record.DiagnosticOverlay = 1;
        ScriptedRandom random{
            {7, c.positionDraw[0]}, {7, c.positionDraw[1]}, {7, c.positionDraw[2]}};
        StartRun(record, random, c.credit);
        EXPECT_EQ(record.GameState, c.state);
        EXPECT_EQ(record.Coins, c.credit.Coins);
        EXPECT_EQ(record.Setting, c.credit.Setting);
        EXPECT_EQ(record.Mode, c.credit.Mode);
        EXPECT_EQ(record.DiagnosticOverlay, 0);
        EXPECT_EQ((std::array<std::int32_t, 3>{record.Reels[1].Position, record.Reels[2].Position,
                                               record.Reels[3].Position}),
                  c.position);
        // every lamp unlit: lamp pattern 2 * (line - 1), the lit one 1 above it
        EXPECT_EQ(
            (std::array<std::int32_t, 5>{record.LineLamp[1], record.LineLamp[2], record.LineLamp[3],
                                         record.LineLamp[4], record.LineLamp[5]}),
            (std::array<std::int32_t, 5>{0, 2, 4, 6, 8}));
    }
}

} // namespace
} // namespace pokorina
