// What going on is worth, against sums worked out here: the chain's transition matrix applied
// game after game to the estimate, and the long-run payout rates the analysis prints.
#include "analysis/GoingOnWorth.h"
#include "analysis/RunningEstimate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pokorina::analysis {
namespace {

TEST(NewMachineCost, IsTheFifthTheGameTakesOrTheTopUpItGives) {
    struct Case {
        std::int32_t coins;
        std::int32_t cost;
    };
    const Case cases[] = {
        {1000, 200}, // 800 kept
        {1003, 201}, // 802.4 rounds to 802
        {1007, 201}, // 805.6 rounds to 806
        {1008, 202}, // 806.4 rounds to 806
        {64, 13},    // 51.2 rounds to 51
        {63, 13},    // 50.4 rounds to 50
        {62, 12},    // 49.6 rounds to 50
        {57, 7},     // 45.6 rounds to 46, topped up to 50
        {40, -10},   // 32, topped up to 50
        {0, -50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewMachineCost(c.coins), c.cost) << c.coins << " coins";
    }
}

class GoingOn : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        likelihood_ = new GameLikelihood;
        valuation_ = new GoingOnValuation(*likelihood_);
    }
    static void TearDownTestSuite() {
        delete valuation_;
        delete likelihood_;
    }
    static GameLikelihood* likelihood_;
    static GoingOnValuation* valuation_;
};

GameLikelihood* GoingOn::likelihood_ = nullptr;
GoingOnValuation* GoingOn::valuation_ = nullptr;

// In the long run each game is worth the bet times the payout rate less 1, which `pokorina-sim
// analyse` prints for every bet.
TEST_F(GoingOn, AMachineMetInTheLongRunIsWorthItsPayoutRate) {
    struct Case {
        std::int32_t bet;
        long double payoutRate;
    };
    for (const Case c : {Case{1, 1.980888892186L}, Case{3, 1.626680072279L}}) {
        RunningEstimate estimate(*likelihood_);
        // a spin nobody saw finish starts a session on a machine kept in the coin file
        estimate.Add({PlayEvent::Kind::UnfinishedSpin, {c.bet, {}, false, false, false}});
        const GoingOnWorth worth = valuation_->Of(estimate.States(), 1000, c.bet);
        EXPECT_EQ(worth.Bet, c.bet);
        EXPECT_EQ(worth.Games, 100);
        EXPECT_NEAR(static_cast<double>(worth.ThisMachine),
                    static_cast<double>(100 * c.bet * (c.payoutRate - 1)), 1e-8)
            << "bet " << c.bet;
    }
}

// the coins won less bet over 100 games from a distribution over the states, game by game
long double HundredGames(StateVector states, const BetChain& chain) {
    long double total = 0;
    for (int game = 0; game < 100; ++game) {
        StateVector next{};
        for (int from = 0; from < StateCount; ++from) {
            total += states[from] * (chain.ExpectedWin[from] - chain.Bet);
            for (int to = 0; to < StateCount; ++to) {
                next[to] += states[from] * chain.Transition[from][to];
            }
        }
        states = next;
    }
    return total;
}

TEST_F(GoingOn, IsTheChainRunOnFromTheEstimateBesideANewMachinesDraw) {
    // a new machine, then a top prize with reel 3 nudged and crawling, then a game without a win
    RunningEstimate estimate(*likelihood_);
    estimate.Add({PlayEvent::Kind::NewMachine, {}});
    estimate.Add({PlayEvent::Kind::Game, {1, {6, 6, 6}, false, true, true}});
    estimate.Add({PlayEvent::Kind::Game, {3, {1, 4, 2}, false, false, false}});
    // Setting 1..8 and Mode 3..7, all alike
    StateVector newMachine{};
    for (int setting = 0; setting < SettingCount; ++setting) {
        for (int mode = 2; mode <= 6; ++mode) {
            newMachine[setting * ModeCount + mode] = 1.0L / 40;
        }
    }
    const AllModeOutcomes outcomes = EnumerateAllModes();
    for (const std::int32_t bet : {2, 5}) {
        SCOPED_TRACE("bet " + std::to_string(bet));
        const BetChain chain = BuildBetChain(outcomes, bet);
        const GoingOnWorth worth = valuation_->Of(estimate.States(), 1003, bet);
        EXPECT_NEAR(static_cast<double>(worth.ThisMachine),
                    static_cast<double>(HundredGames(estimate.States(), chain)), 1e-9);
        EXPECT_EQ(worth.NewMachineCost, 201);
        EXPECT_NEAR(static_cast<double>(worth.NewMachine),
                    static_cast<double>(HundredGames(newMachine, chain) - 201), 1e-9);
    }
}

TEST_F(GoingOn, RefusesABetTheMachineDoesNotTake) {
    const StateVector states = GameLikelihood::NewMachineStates();
    EXPECT_THROW(valuation_->Of(states, 100, 0), std::invalid_argument);
    EXPECT_THROW(valuation_->Of(states, 100, 6), std::invalid_argument);
    EXPECT_THROW(GoingOnValuation(*likelihood_, SpinStartWalks::AtOnce, 0), std::invalid_argument);
}

} // namespace
} // namespace pokorina::analysis
