// What going on is worth: the coins a player can expect to win, less those bet, over the next
// games at one bet, on this machine as the estimate has it, beside a new machine opened now
// (from the menu, for a fifth of the credit). Worked out exactly on the machine's chain, for a
// player who keeps the bet and does not run out of coins.
#pragma once

#include "analysis/GameLikelihood.h"
#include "analysis/MachineChain.h"
#include "game/GameRecord.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pokorina::analysis {

struct GoingOnWorth {
    std::int32_t Bet = 0;
    std::int64_t Games = 0;
    long double ThisMachine = 0;     // coins won less coins bet over the games, expected
    long double NewMachine = 0;      // the same on a new machine, less what it costs
    std::int32_t NewMachineCost = 0; // the credit now less the credit on the new machine
};

// the coins a new machine from the menu costs at this credit, as the game takes them: four
// fifths are kept (rounded as the game rounds), and a credit below a fresh one is topped up,
// which can make it a gain (a cost below 0)
std::int32_t NewMachineCost(std::int32_t coins);

class GoingOnValuation {
  public:
    static constexpr std::int64_t DefaultGames = 100;

    // the expected sums over that many games (1 or more; throws std::invalid_argument
    // otherwise) from each state, on the chain of each bet 1..5, whose walks the likelihood
    // shares with the estimate; the likelihood must outlive the valuation
    explicit GoingOnValuation(GameLikelihood& likelihood,
                              SpinStartWalks walks = SpinStartWalks::AtOnce,
                              std::int64_t games = DefaultGames);

    // states: the chance of each state the next game starts in (the estimate's); a bet of
    // 1..5 (throws std::invalid_argument otherwise) and the credit now
    GoingOnWorth Of(const StateVector& states, std::int32_t coins, std::int32_t bet);

    // coins won less bet over the games at a bet (1..5; throws std::invalid_argument
    // otherwise), from each state: worked out on first use
    const StateVector& TotalsOf(std::int32_t bet);

  private:
    GameLikelihood& likelihood_;
    std::int64_t games_;
    std::array<std::optional<StateVector>, LineCount> totals_{};
    StateVector newMachineStates_{};
};

} // namespace pokorina::analysis
