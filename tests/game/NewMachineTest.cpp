/*
 * Checks two small steps on a GameRecord: the gsNewMachine step, which takes five random draws and
 * hands over to gsPrepare, and the frame counter. Each new-machine case scripts its draws as bound
 * and value, in the order the step is expected to ask for them, and then compares the fields the
 * step sets as well as two it has to leave alone.
 */
#include "game/NewMachine.h"
#include "game/FrameCounter.h"

#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>

namespace pokorina {
namespace {

using testing::ScriptedRandom;

// The setting is its draw + 1, the mode its draw + 3 and a reel position 40 * draw + 30, so a draw
// of 6 puts a reel at 270. Coins below 50, negative ones included, rise to 50; 50 and more stay as
// they are.
struct NewMachineCase {
    std::int32_t coins;
    std::int32_t settingDraw, modeDraw;
    std::array<std::int32_t, 3> positionDraw;
    std::int32_t coinsAfter, setting, mode;
    std::array<std::int32_t, 3> position;
};

TEST(NewMachineStep, TopsUpTheCreditAndDrawsSettingModeAndReelPositions) {
    const NewMachineCase cases[] = {
        {49, 0, 0, {0, 1, 2}, 50, 1, 3, {30, 70, 110}},
        {50, 7, 4, {6, 5, 4}, 50, 8, 7, {270, 230, 190}},
        {120, 3, 2, {3, 3, 6}, 120, 4, 5, {150, 150, 270}},
        {0, 5, 1, {0, 0, 0}, 50, 6, 4, {30, 30, 30}},
        {-7, 1, 3, {2, 4, 1}, 50, 2, 6, {110, 190, 70}},
    };
    for (const NewMachineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "coins " << c.coins);
        GameRecord record;
        record.GameState = gsNewMachine;
        record.Coins = c.coins;
        record.WinDisplay = 200;
        record.Bet = 2;
        record.Reach = 1;
        record.Phase = phIdle;
        ScriptedRandom random{{8, c.settingDraw},
                              {5, c.modeDraw},
                              {7, c.positionDraw[0]},
                              {7, c.positionDraw[1]},
                              {7, c.positionDraw[2]}};
        NewMachineStep(record, random);
        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.GameState, gsPrepare);
        EXPECT_EQ(record.Coins, c.coinsAfter);
        EXPECT_EQ(record.WinDisplay, 0);
        EXPECT_EQ(record.Setting, c.setting);
        EXPECT_EQ(record.Mode, c.mode);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            EXPECT_EQ(record.Reels[reel].Position, c.position[static_cast<std::size_t>(reel - 1)]);
        }
        EXPECT_EQ(record.Bet, 2) << "the gsPrepare step that follows resets the bet";
        EXPECT_EQ(record.Reach, 1);
    }
}

TEST(FrameCounter, CountsToOneHundredThousandHoldsItForOneTickThenStartsAgain) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // The last case starts beyond the limit: 250000 also goes to 0, so a test for equality with
    // 100000 would not be enough.
    for (const Case c : {Case{0, 1}, Case{99999, 100000}, Case{100000, 0}, Case{250000, 0}}) {
        GameRecord record;
        record.FrameCount = c.before;
        AdvanceFrameCounter(record);
        EXPECT_EQ(record.FrameCount, c.after) << "from " << c.before;
    }
}

} // namespace
} // namespace pokorina
