// The exact analysis: the outcome distributions, the chain built from the spin start, and
// the chain figures on chains whose answers are known.
#include "analysis/MachineAnalysis.h"
#include "analysis/ChainFigures.h"
#include "analysis/MachineChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace pokorina::analysis {
namespace {

const AllModeOutcomes& Outcomes() {
    static const AllModeOutcomes outcomes = EnumerateAllModes();
    return outcomes;
}

TEST(MachineAnalysis, AcceptedOutcomesOfEachModeAddUpToOneAndModeEightAccepts179In343) {
    for (const ModeOutcomes& mode : Outcomes()) {
        ExactFraction total;
        for (const AcceptedOutcome& outcome : mode.Outcomes) {
            total += outcome.Chance;
            for (const std::int32_t index : outcome.Stops) {
                EXPECT_GE(index, 1);
                EXPECT_LE(index, 7);
            }
        }
        EXPECT_EQ(total, ExactFraction(1, 1)) << "Mode " << mode.Mode;
    }
    EXPECT_EQ(Outcomes()[7].Acceptance, ExactFraction(179, 343));
}

// In Modes 5 and 8 only a natural top prize can pay 200: the draw text on a lit line, each 1
// in 343, passing the suppression 2 times in 10, among the accepted steps (237 and 179 in 343).
TEST(MachineAnalysis, NaturalTopPrizeChanceGrowsWithTheLitLines) {
    for (std::int32_t bet = 1; bet <= 5; ++bet) {
        const auto wins = ModeWinsOfBet(Outcomes(), bet);
        const auto b = static_cast<std::uint64_t>(bet);
        EXPECT_EQ(wins[4].TopPrizeChance, ExactFraction(b, 1185)) << "bet " << bet;
        EXPECT_EQ(wins[7].TopPrizeChance, ExactFraction(b, 895)) << "bet " << bet;
    }
}

// Mode moves by the spin start, worked out by hand for Setting 1, bet 1, Mode 5: down below
// 8 of Random(1000), up below 1 of Random(100), Mode 8 on 0 of Random(1000), then Mode 1 on
// 0..1 of Random(5000). A top prize sets Mode 1 first, from which only Mode 8 and 1 are
// reached the same way.
TEST(MachineAnalysis, ChainMovesModesAsTheSpinStartDrawsAndHasAStationaryDistribution) {
    const BetChain chain = BuildBetChain(Outcomes(), 1);
    const StateVector& row = chain.Transition[StateOf(1, 5)];
    const double top = chain.PerMode[4].TopPrizeChance.ToDouble();
    const double notOne = 4998.0 / 5000;
    const double notEight = 999.0 / 1000;
    EXPECT_NEAR(row[StateOf(1, 4)], (1 - top) * 0.008 * 0.99 * notEight * notOne, 1e-15);
    EXPECT_NEAR(row[StateOf(1, 6)], (1 - top) * 0.992 * 0.01 * notEight * notOne, 1e-15);
    EXPECT_NEAR(row[StateOf(1, 8)], 0.001 * notOne, 1e-15);
    EXPECT_NEAR(row[StateOf(1, 1)], 1 - notOne + top * 0.995 * notEight * notOne, 1e-15);
    EXPECT_EQ(row[StateOf(2, 5)], 0.0) << "the Setting moves only in Mode 1";

    const StateVector pi = StationaryDistribution(chain.Transition);
    for (std::size_t to = 0; to < StateCount; ++to) {
        double total = 0;
        double next = 0;
        for (std::size_t from = 0; from < StateCount; ++from) {
            total += chain.Transition[to][from];
            next += pi[from] * chain.Transition[from][to];
        }
        EXPECT_NEAR(total, 1.0, 1e-12) << "every game leads somewhere, from state " << to;
        EXPECT_NEAR(next, pi[to], 1e-13) << to;
        EXPECT_GT(pi[to], 0.0) << "every state is visited in the long run";
    }
}

// Three 4s on line 1 in Mode 1 (stop indices 1, 7, 1 and a bet of 1) draw a new Mode 3..8
// and Setting 1..8 in 8 of 10 games; Mode down then compares with the new Setting's (s + 7)
// in 1000. From Setting 1, Mode 1, worked out by hand.
TEST(MachineAnalysis, ChainMovesModesFromTheSettingDrawnByThreeFours) {
    AllModeOutcomes outcomes = Outcomes();
    outcomes[0].Outcomes = {{{1, 7, 1}, ExactFraction(1, 1)}};
    const BetChain chain = BuildBetChain(outcomes, 1);
    EXPECT_EQ(chain.PerMode[0].ExpectedWin, ExactFraction(5, 1));
    const StateVector& row = chain.Transition[StateOf(1, 1)];
    const double redrawn = 0.8 / 48;
    const double neitherEightNorOne = (999.0 / 1000) * (4998.0 / 5000);
    EXPECT_NEAR(row[StateOf(8, 2)], redrawn * 0.015 * 0.99 * neitherEightNorOne, 1e-15);
    EXPECT_NEAR(row[StateOf(1, 2)], (0.2 * 0.005 + redrawn * 0.008 * 0.99) * neitherEightNorOne,
                1e-15);
    // Mode 3 stays, falls to 2 and rises again, or comes down from 4.
    EXPECT_NEAR(row[StateOf(5, 3)],
                redrawn * (0.988 * 0.99 + 0.012 * 0.01 + 0.012 * 0.99) * neitherEightNorOne, 1e-15);
}

// A chain walking up and down a line of states: pi(i) is proportional to (up/down)^i.
TEST(ChainFigures, StationaryDistributionOfAKnownChain) {
    StateMatrix walk{};
    const double up = 0.3;
    const double down = 0.6;
    for (int i = 0; i < StateCount; ++i) {
        auto& row = walk[static_cast<std::size_t>(i)];
        if (i + 1 < StateCount) {
            row[static_cast<std::size_t>(i + 1)] = up;
        }
        if (i > 0) {
            row[static_cast<std::size_t>(i - 1)] = down;
        }
        row[static_cast<std::size_t>(i)] = 1 - (i + 1 < StateCount ? up : 0) - (i > 0 ? down : 0);
    }
    const StateVector pi = StationaryDistribution(walk);
    const double ratio = up / down;
    const double norm = (1 - std::pow(ratio, StateCount)) / (1 - ratio);
    for (int i = 0; i < StateCount; ++i) {
        EXPECT_NEAR(pi[static_cast<std::size_t>(i)], std::pow(ratio, i) / norm, 1e-15) << i;
    }
}

// Every state leads to state 0: the first game pays the start's reward, each later one state
// 0's.
TEST(ChainFigures, ExpectedTotalsCountTheFirstGameFromTheStart) {
    StateMatrix toFirst{};
    StateVector reward{};
    for (std::size_t i = 0; i < StateCount; ++i) {
        toFirst[i][0] = 1;
        reward[i] = static_cast<long double>(i);
    }
    reward[0] = 0.5;
    const std::int64_t counts[] = {0, 1, 2, 1000};
    const std::vector<StateVector> totals = ExpectedTotalsFromEachState(toFirst, reward, counts);
    ASSERT_EQ(totals.size(), 4u);
    const long double expected[] = {0, 10, 10.5, 10 + 999 * 0.5};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(totals[i][10], expected[i]) << counts[i] << " games";
    }
    StateVector halfAndHalf{};
    halfAndHalf[10] = 0.5;
    halfAndHalf[20] = 0.5;
    EXPECT_EQ(Expectation(halfAndHalf, totals[2]), (10.5 + 20.5) / 2);

    const std::int64_t falling[] = {5, 4};
    EXPECT_THROW(ExpectedTotalsFromEachState(toFirst, reward, falling), std::invalid_argument);
}

TEST(MachineAnalysis, ReportGivesEveryFigureAndItsAssumption) {
    MachineFigures figures;
    figures.Acceptance.fill(ExactFraction(1, 2));
    figures.Acceptance[7] = ExactFraction(179, 343);
    BetFigures bet;
    bet.Bet = 2;
    bet.PerMode.fill({ExactFraction(1, 3), ExactFraction(1, 1000)});
    bet.PerMode[0] = {ExactFraction(58265, 4411), ExactFraction(93, 2005)};
    bet.Stationary.fill(1.0 / StateCount);
    bet.LongRunPayoutRate = 1.988109701318;
    bet.LongRunTopPrizeChance = 0.0125;
    bet.NewMachinePayoutRate.fill({0.25, 0.5});
    bet.NewMachinePayoutRate[6] = {1.993579055793, 1.988739734081};
    figures.Bets.push_back(bet);

    std::ostringstream out;
    WriteMachineReport(out, figures);
    const std::string report = out.str();
    for (const char* text :
         {"never runs out", "  Mode 8: 179/343    = 0.521866\n", "Bet 2 (lines 1..2 lit)",
          "  1     58265/4411 = 13.209023           93/2005 (1 in 21.6)\n",
          "payout rate 1.988109701318, top prize 0.012500000000 per game (1 in 80.0 games)",
          "Mode:    1:12.50% 2:12.50%", "  Setting      1000 games     10000 games\n",
          "  7        1.993579055793  1.988739734081\n",
          "  2    1.988109701318   0.012500000000      80.0\n"}) {
        EXPECT_NE(report.find(text), std::string::npos) << text << "\nnot in\n" << report;
    }
}

} // namespace
} // namespace pokorina::analysis
