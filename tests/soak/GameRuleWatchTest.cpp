// The rule watch must catch a broken game: each case below makes one event break one rule and
// expects the watch to name it; the lawful event beside it must pass.
#include "tests/soak/GameRuleWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pokorina {
namespace {

using testing::GameRuleWatch;

// Builds small GameRecord snapshots by hand and feeds them to a GameRuleWatch, so no real game
// runs here. An Event holds a starting record and the change a correct game would make; Watch
// applies that change, then a deliberate break, and returns the watch's report. The Faults table
// pairs events with breaks for the parameterised test. Rules that span many ticks, the payout
// total and the reel stopping bound, get their own runs, where one watch sees a sequence of
// records. An empty report means that no rule was broken.
GameRecord Playing(std::int32_t coins) {
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Coins = coins;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        record.Reels[reel].Position = 30 + 40 * reel;
    }
    for (int line = 1; line <= LineCount; ++line) {
        record.LineLamp[line] = 2 * (line - 1);
    }
    return record;
}

// Only the state and the cursor differ from Playing, so a report in a menu case can't come from
// reels or lamps. The cursor decides what Space does: the events below use 2 to change machine and
// 3 for the password screen.
GameRecord InMenu(std::int32_t cursor, std::int32_t coins) {
    GameRecord record = Playing(coins);
    record.GameState = gsMenu;
    record.MenuCursor = cursor;
    return record;
}

// Each reel is at rest exactly on its target, because the watch also reports a reel that rests
// elsewhere. Callers that need a reel still moving change its Motion afterwards.
GameRecord Paying(std::int32_t coins, std::int32_t win, std::int32_t left) {
    GameRecord record = Playing(coins);
    record.Phase = phPayout;
    record.WinDisplay = win;
    record.Payout = left;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        record.Reels[reel].Motion = rmStopped;
        record.Reels[reel].TargetPosition = record.Reels[reel].Position;
    }
    return record;
}

// An unlit lamp holds the even number 2 * (line - 1) and the lit one is the odd number after it.
// Lighting three lines gives 1, 3, 5. Lamps above the given count are left as they were, so the
// record must start with them unlit.
void LightLamps(GameRecord& record, int lines) {
    for (int line = 1; line <= lines; ++line) {
        record.LineLamp[line] = 2 * (line - 1) + 1;
    }
}

// One event: a key when key is set, else a tick.
struct Event {
    std::function<GameRecord()> before;
    std::function<void(GameRecord&)> lawful; // what the game does
    // Zero marks a tick, so events that leave key out go to AfterTick; shift is then unused.
    KeyCode key = 0;
    ShiftState shift = 0;
};

struct FaultCase {
    const char* fault;
    Event event;
    // Changes only what the fault needs, so everything else in the record stays lawful and the
    // report can be traced to one rule.
    std::function<void(GameRecord&)> breakIt; // applied after the lawful change
    const char* named;                        // a part of the report
};

// The watch is built from the record before the event, since it judges the next record against
// that one. The break goes on top of the lawful change, not in place of it. Each call has its own
// watch, so nothing carries over between cases.
std::string Watch(const Event& event, const std::function<void(GameRecord&)>& change) {
    const GameRecord before = event.before();
    GameRuleWatch watch(before);
    GameRecord after = before;
    event.lawful(after);
    change(after);
    return event.key != 0 ? watch.AfterKey(event.key, event.shift, after) : watch.AfterTick(after);
}

// One coin moves from Coins to Bet, 10 to 9 and 0 to 1, and the first line lights up.
const Event BetOneCoin{[] { return Playing(10); },
                       [](GameRecord& r) {
                           r.Coins = 9;
                           r.Bet = 1;
                           r.LastBet = 1;
                           LightLamps(r, 1);
                       },
                       VK_SPACE};
// Exactly as many coins as the last bet, so the lawful result is the edge case of an empty purse:
// 3 - 3 = 0.
const Event RepeatBetOfThree{[] {
                                 GameRecord r = Playing(3);
                                 r.LastBet = 3;
                                 return r;
                             },
                             [](GameRecord& r) {
                                 r.Coins = 0;
                                 r.Bet = 3;
                                 LightLamps(r, 3);
                             },
                             VK_RETURN};
// Four fifths of the coins remain: 51 * 0.8 = 40.8, which becomes 41. The amount is chosen so that
// cutting off the fraction would give 40 and show up.
const Event ChangeMachineWith51{[] { return InMenu(2, 51); },
                                [](GameRecord& r) {
                                    r.GameState = gsNewMachine;
                                    r.Coins = 41;
                                },
                                VK_SPACE};
// Halving 101 gives 50.5, and the lawful result is 50. An even amount could not tell the two ways
// of rounding apart. PassCoins keeps the amount from before the halving.
const Event PasswordWith101{[] { return InMenu(3, 101); },
                            [](GameRecord& r) {
                                r.GameState = gsPassword;
                                r.PassCoins = 101;
                                r.Coins = 50;
                            },
                            VK_SPACE};
// Space leads back to the menu, not into play, and costs nothing.
const Event LeavePassword{[] {
                              GameRecord r = InMenu(3, 50);
                              r.GameState = gsPassword;
                              return r;
                          },
                          [](GameRecord& r) { r.GameState = gsMenu; }, VK_SPACE};
const Event OverlayKey{[] { return Playing(10); }, [](GameRecord& r) { r.DiagnosticOverlay = 1; },
                       VK_RIGHT, ssCtrl | ssShift | ssAlt};
// Just below the 50 coins that the new machine tops the player up to, so a missing top-up differs
// by a single coin.
const Event NewMachineWith49{[] {
                                 GameRecord r = Playing(49);
                                 r.GameState = gsNewMachine;
                                 return r;
                             },
                             [](GameRecord& r) {
                                 r.GameState = gsPrepare;
                                 r.Coins = 50;
                             }};
// The tick in which reel 3 comes to rest on a win of 5: judged and the first coin paid.
const Event PayFirstCoin{[] {
                             GameRecord r = Paying(20, 0, 5);
                             r.Phase = phSettle;
                             r.Reels[3].Motion = rmStopping;
                             return r;
                         },
                         [](GameRecord& r) {
                             r.Reels[3].Motion = rmStopped;
                             r.Phase = phPayout;
                             r.WinDisplay = 5;
                             r.Payout = 4;
                             r.Coins = 21;
                         }};
// Nothing changes in a lawful menu tick, which makes it the plain background for breaks that push
// a single field out of its range.
const Event MenuTick{[] { return InMenu(0, 20); }, [](GameRecord&) {}};

const std::vector<FaultCase> Faults = {
    {"a bet takes two coins", BetOneCoin, [](GameRecord& r) { r.Coins = 8; }, "instead of 9"},
    {"a bet takes a coin without betting it", BetOneCoin, [](GameRecord& r) { r.Bet = 0; },
     "Bet 0 became 0"},
    {"a repeat bet takes too little", RepeatBetOfThree, [](GameRecord& r) { r.Coins = 1; },
     "instead of 0"},
    {"the lamps do not follow the bet", RepeatBetOfThree, [](GameRecord& r) { r.LineLamp[3] = 4; },
     "2 lamps lit for a bet of 3"},
    {"a lamp lit above an unlit one", BetOneCoin, [](GameRecord& r) { r.LineLamp[4] = 7; },
     "line 4"},
    {"a lamp shows another line's picture", BetOneCoin, [](GameRecord& r) { r.LineLamp[2] = 0; },
     "LineLamp[2]"},
    {"changing machine rounds 40.8 down", ChangeMachineWith51, [](GameRecord& r) { r.Coins = 40; },
     "instead of 41"},
    {"the password rounds half of 101 up", PasswordWith101, [](GameRecord& r) { r.Coins = 51; },
     "instead of 50"},
    {"Space on the password screen opens the game", LeavePassword,
     [](GameRecord& r) { r.GameState = gsPlay; }, "GameState 4 became 2"},
    {"the overlay ignores Ctrl+Shift+Alt+Right", OverlayKey,
     [](GameRecord& r) { r.DiagnosticOverlay = 0; }, "DiagnosticOverlay"},
    {"the new machine keeps 49 coins", NewMachineWith49, [](GameRecord& r) { r.Coins = 49; },
     "left 49 coins"},
    {"the new machine goes to play", NewMachineWith49, [](GameRecord& r) { r.GameState = gsPlay; },
     "GameState 0 became 2"},
    {"a payout tick pays two coins", PayFirstCoin, [](GameRecord& r) { r.Coins = 22; },
     "in a play tick"},
    {"the menu screen costs a coin", MenuTick, [](GameRecord& r) { r.Coins = 19; }, "in state 3"},
    {"a reel leaves the strip", MenuTick, [](GameRecord& r) { r.Reels[2].Position = 310; },
     "reel 2 Position 310"},
    {"a reel rests off its target", PayFirstCoin, [](GameRecord& r) { r.Reels[3].Position += 1; },
     "reel 3 rests at"},
    {"phJudge is left for a key to see", MenuTick, [](GameRecord& r) { r.Phase = phJudge; },
     "phJudge"},
    {"FrameCount passes its limit", MenuTick, [](GameRecord& r) { r.FrameCount = 100001; },
     "FrameCount 100001"},
    {"the menu cursor leaves the menu", MenuTick, [](GameRecord& r) { r.MenuCursor = 5; },
     "MenuCursor 5"},
    {"the reel background passes 7", MenuTick, [](GameRecord& r) { r.ReelBackStyle = 8; },
     "ReelBackStyle 8"},
};

class WatchCatches : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WatchCatches, TheBrokenRuleButNotTheLawfulEvent) {
    const FaultCase& fault = GetParam();
    // Runs the event with no break first. Without this, a report about the event itself could pass
    // for a caught fault.
    EXPECT_EQ(Watch(fault.event, [](GameRecord&) {}), "") << "lawful: " << fault.fault;
    const std::string report = Watch(fault.event, fault.breakIt);
    // An empty report fails here too, since the expected text is then not found.
    EXPECT_NE(report.find(fault.named), std::string::npos)
        << fault.fault << ": reported \"" << report << "\"";
}

// The generated test names carry only an index, which is why the messages above print the fault's
// own text.
INSTANTIATE_TEST_SUITE_P(Faults, WatchCatches, ::testing::ValuesIn(Faults));

// A run of payout ticks that ends the game, from the judging tick on.
std::string PayoutRun(std::int32_t win, std::int32_t coinsPaid) {
    // The watch starts one tick before judging, so it sees the win appear and can count from the
    // first coin.
    GameRecord record = Paying(20, 0, 0);
    record.Phase = phSettle;
    GameRuleWatch watch(record);
    record.Phase = phPayout;
    record.WinDisplay = win;
    std::string report;
    // Runs win + 1 ticks unless a report comes earlier. For a win of 5, ticks 0 to 4 can each pay
    // a coin and tick 5 ends the game; for a win of 0 the single tick does both.
    for (std::int32_t tick = 0; tick <= win && report.empty(); ++tick) {
        if (tick < coinsPaid) {
            record.Coins += 1;
        }
        if (tick == win) {
            record.GameState = gsPrepare;
        }
        report = watch.AfterTick(record);
    }
    return report;
}

TEST(GameRuleWatch, AGameMustPayItsWholeWinNoLessAndNoMore) {
    EXPECT_EQ(PayoutRun(5, 5), "");
    EXPECT_EQ(PayoutRun(0, 0), "");
    // Ticks 0 to 3 pay, tick 4 pays nothing, and the game ends on tick 5 one coin short.
    EXPECT_NE(PayoutRun(5, 4).find("4 coins paid for a win of 5"), std::string::npos);
    EXPECT_NE(PayoutRun(0, 1).find("1 coins paid for a win of 0"), std::string::npos);
}

// Ticks of a reel ordered to stop at the given speed that never rests; the report of the
// first tick that breaks the rule, and its number counted from the order.
std::pair<std::string, int> NeverResting(std::int32_t speed) {
    GameRecord record = Playing(20);
    record.Phase = phStop1;
    record.Reels[1].Motion = rmFullSpeed;
    record.Reels[1].Speed = speed;
    GameRuleWatch watch(record);
    record.Reels[1].Motion = rmStopping;
    record.Phase = phStop2;
    // This tick carries the order to stop and counts as number 0; the numbers that follow are
    // ticks since the order.
    std::string report = watch.AfterTick(record);
    int tick = 0;
    // The cap keeps the test finite if the watch never complains; the empty report then fails the
    // text check.
    while (report.empty() && tick < 1000) {
        ++tick;
        report = watch.AfterTick(record);
    }
    return {report, tick};
}

// The bound depends on the speed at the moment of the order, so both a fast and a slow reel are
// tried. Checking the tick as well as the text shows that the report comes on that very tick, not
// later.
TEST(GameRuleWatch, AStoppingReelMustRestWithinItsBound) {
    const auto [fullSpeed, fullSpeedTick] = NeverResting(11);
    EXPECT_NE(fullSpeed.find("reel 1 not at rest 216 ticks"), std::string::npos) << fullSpeed;
    EXPECT_EQ(fullSpeedTick, 216);
    const auto [crawling, crawlingTick] = NeverResting(1);
    EXPECT_NE(crawling.find("reel 1 not at rest 280 ticks"), std::string::npos) << crawling;
    EXPECT_EQ(crawlingTick, 280);
}

} // namespace
} // namespace pokorina
