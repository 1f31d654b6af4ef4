// The exact payout analysis of the machine: what each bet pays back in the long run and in
// the first games of a new machine, from the chain over (Setting, Mode).
#pragma once

#include "analysis/MachineChain.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace pokorina::analysis {

// The game counts over which a new machine's payout rate is given.
constexpr std::array<std::int64_t, 2> FirstGameCounts{1000, 10000};

struct BetFigures {
    std::int32_t Bet = 0;
    std::array<ModeWin, ModeCount> PerMode{};
    // the long-run share of games that start in each state
    StateVector Stationary{};
    double LongRunPayoutRate = 0; // coins won per coin bet
    double LongRunTopPrizeChance = 0;
    // NewMachinePayoutRate[setting - 1][i]: the expected coins won per coin bet over the first
    // FirstGameCounts[i] games of a new machine of that Setting
    std::array<std::array<double, FirstGameCounts.size()>, SettingCount> NewMachinePayoutRate{};
};

struct MachineFigures {
    std::array<ExactFraction, ModeCount> Acceptance{}; // per Mode 1..8
    std::vector<BetFigures> Bets;
};

// the figures of each given bet (each 1..5; throws std::invalid_argument otherwise)
MachineFigures AnalyseMachine(std::span<const std::int32_t> bets);

// the report of the figures, as pokorina-sim analyse prints it
void WriteMachineReport(std::ostream& out, const MachineFigures& figures);

} // namespace pokorina::analysis
