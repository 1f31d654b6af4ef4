// The simulate command's trace against a form stepped here by hand, tick by tick and key by
// key, from the headless protocol.
#include "platform/Application.h"
#include "shell/Unit1.h"
#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace pokorina::simulation {
namespace {

struct TraceCase {
    std::uint64_t seed;
    std::int32_t setting;
    std::int32_t mode;
    std::int32_t coins;
    std::int32_t bet;
    std::int64_t games;
    std::string_view stop; // what the run says on stderr when the player stops early
};

struct SteppedRun {
    std::string trace;
    bool outOfCoins = false;
};

// The protocol, written out: start the form, tick; after a tick that leaves the game betting
// with no coin bet, bet (or stop when the coins do not cover it); a game ends in the tick whose
// payout step sets gsPrepare.
SteppedRun StepByHand(const TraceCase& run) {
    Application application;
    FormOptions options;
    options.Backend = DisplayBackend::DrawingFree;
    options.Sound = SoundOutput::Discarding;
    options.History = false;
    options.Credit = GivenCredit{run.coins, run.setting, run.mode};
    options.Seed = run.seed;
    TForm1 form(application, options);
    form.DXDraw1.Initialize();
    GameRecord& r = form.Record;

    SteppedRun result;
    std::int64_t games = 0;
    std::int64_t won = 0;
    std::int64_t ticks = 0;
    while (games < run.games) {
        const std::uint8_t before = r.GameState;
        form.DXTimer1Timer(1);
        ++ticks;
        if (before == gsPlay && r.GameState == gsPrepare) {
            ++games;
            won += r.WinDisplay;
            char line[160];
            std::snprintf(line, sizeof line, "%lld %d%d%d %d %d %d %d %d %lld\n",
                          static_cast<long long>(games), r.Reels[1].StopIndex, r.Reels[2].StopIndex,
                          r.Reels[3].StopIndex, r.WinDisplay, r.Reach, r.Setting, r.Mode, r.Coins,
                          static_cast<long long>(ticks));
            result.trace += line;
            ticks = 0;
            continue;
        }
        if (r.GameState == gsPlay && r.Phase == phIdle && r.Bet == 0) {
            if (r.Coins < run.bet) {
                result.outOfCoins = true;
                break;
            }
            for (int coin = 0; coin < run.bet; ++coin) {
                KeyCode space = VK_SPACE;
                form.FormKeyDown(space, 0);
            }
            if (run.bet < 5) {
                KeyCode enter = VK_RETURN;
                form.FormKeyDown(enter, 0);
            }
        }
    }
    char summary[160];
    std::snprintf(summary, sizeof summary, "games=%lld bet=%d won=%lld rtp=%.6f\n",
                  static_cast<long long>(games), run.bet, static_cast<long long>(won),
                  games > 0 ? static_cast<double>(won) / static_cast<double>(games * run.bet)
                            : 0.0);
    result.trace += summary;
    return result;
}

const TraceCase TraceCases[] = {
    {42, 4, 5, 1000, 3, 40, ""},
    {7, 8, 1, 500, 5, 40, ""},  // Mode 1: forced rows, top prizes, the three-4s redraw
    {11, 1, 8, 300, 1, 40, ""}, // Mode 8: early ends of the outcome draw
    {5, 2, 2, 0, 2, 30, ""},    // no coins: a new machine first
    {3, 3, 6, 60, 5, 200, "the player ran out of coins after"},
    // the paid coins pass the 32-bit credit and wrap below 0, which no bet covers
    {8, 4, 1, 2147483600, 5, 200, "the credit passed 2147483647 coins and wrapped after"},
    {9, 6, 4, 51, 4, 0, ""}, // no game asked for
};

TEST(SimulateTrace, EqualsTheProtocolSteppedByHand) {
    for (const TraceCase& run : TraceCases) {
        const SteppedRun expected = StepByHand(run);
        ASSERT_EQ(expected.outOfCoins, !run.stop.empty()) << "seed " << run.seed;

        SimCommandLine line;
        line.Command = SimCommand::Simulate;
        line.Start = SessionStart{run.seed, run.setting, run.mode, run.coins, run.bet};
        line.SeedGiven = true;
        line.Games = run.games;
        line.Trace = true;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSimulate(line, {out, err, nullptr}), 0);

        EXPECT_EQ(out.str(), expected.trace) << "seed " << run.seed;
        if (run.stop.empty()) {
            EXPECT_EQ(err.str(), "") << "seed " << run.seed;
        } else {
            EXPECT_NE(err.str().find(run.stop), std::string::npos) << err.str();
        }
    }
}

} // namespace
} // namespace pokorina::simulation
