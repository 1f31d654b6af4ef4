// The exact analysis against seeded sessions of the real game: independent sessions from one
// start agree with the chain's expectation for their games within their statistical error.
#include "analysis/ChainFigures.h"
#include "analysis/MachineChain.h"
#include "tools/simulation/SimulatedSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pokorina::simulation {
namespace {

using namespace analysis;

// A sample's mean and the standard error of that mean.
struct Sample {
    double sum = 0;
    double squares = 0;
    std::int64_t count = 0;

    void Add(double value) {
        sum += value;
        squares += value * value;
        ++count;
    }
    double Mean() const { return sum / static_cast<double>(count); }
    double StandardError() const {
        const double n = static_cast<double>(count);
        return std::sqrt((squares - sum * sum / n) / (n - 1) / n);
    }
};

// Far enough out that a correct chain practically never misses, close enough that a wrong
// Mode move or payout does.
constexpr double Tolerance = 4.5;

constexpr std::int32_t Bet = 3;
constexpr std::int32_t StartSetting = 4;
constexpr std::int32_t StartMode = 5;
constexpr int Sessions = 12;
constexpr std::int64_t GamesPerSession = 600;

TEST(SimulationAgreement, SessionsMatchTheChainsExpectationForTheirGames) {
    const BetChain chain = BuildBetChain(EnumerateAllModes(), Bet);
    StateVector start{};
    start[StateOf(StartSetting, StartMode)] = 1;
    const std::int64_t games[] = {GamesPerSession};

    Sample payoutRate;
    std::array<Sample, ModeCount> modeShare;
    std::array<Sample, ModeCount> winInMode; // every game, by the Mode it was drawn in
    for (int session = 0; session < Sessions; ++session) {
        SimulatedSession play(
            {static_cast<std::uint64_t>(9000 + session), StartSetting, StartMode, 1000000, Bet});
        std::int64_t won = 0;
        std::array<std::int64_t, ModeCount> inMode{};
        for (std::int64_t game = 0; game < GamesPerSession; ++game) {
            const std::optional<GameEnd> end = play.PlayNextGame();
            ASSERT_TRUE(end.has_value());
            won += end->Win;
            ++inMode[static_cast<std::size_t>(end->ModeAtSpin - 1)];
            winInMode[static_cast<std::size_t>(end->ModeAtSpin - 1)].Add(end->Win);
        }
        payoutRate.Add(static_cast<double>(won) / static_cast<double>(GamesPerSession * Bet));
        for (std::size_t mode = 0; mode < ModeCount; ++mode) {
            modeShare[mode].Add(static_cast<double>(inMode[mode]) / GamesPerSession);
        }
    }

    const auto expectedTotal = [&](const StateVector& reward) {
        return static_cast<double>(
            Expectation(start, ExpectedTotalsFromEachState(chain.Transition, reward, games)[0]));
    };
    const double expectedRate =
        expectedTotal(chain.ExpectedWin) / static_cast<double>(GamesPerSession * Bet);
    EXPECT_NEAR(payoutRate.Mean(), expectedRate, Tolerance * payoutRate.StandardError());

    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        StateVector inThisMode{};
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            inThisMode[static_cast<std::size_t>(StateOf(setting, mode))] = 1;
        }
        const double expectedShare =
            expectedTotal(inThisMode) / static_cast<double>(GamesPerSession);
        const Sample& share = modeShare[static_cast<std::size_t>(mode - 1)];
        EXPECT_NEAR(share.Mean(), expectedShare, Tolerance * share.StandardError() + 1e-9)
            << "Mode " << mode;

        // Given its Mode, a game's outcome owes nothing to the games before it.
        const Sample& win = winInMode[static_cast<std::size_t>(mode - 1)];
        if (win.count >= 200) {
            EXPECT_NEAR(win.Mean(),
                        chain.PerMode[static_cast<std::size_t>(mode - 1)].ExpectedWin.ToDouble(),
                        Tolerance * win.StandardError())
                << "Mode " << mode << ", " << win.count << " games";
        }
    }
}

} // namespace
} // namespace pokorina::simulation
