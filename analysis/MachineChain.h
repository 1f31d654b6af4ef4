// The machine as a Markov chain over its hidden (Setting, Mode) for a player who always bets
// the same number of coins: what one game pays and where it leaves the machine, exactly from
// the game's own outcome draw and spin start.
#pragma once

#include "analysis/ExactFraction.h"
#include "analysis/OutcomeEnumeration.h"

#include <array>
#include <cstdint>

namespace pokorina::analysis {

constexpr int SettingCount = 8;
constexpr int ModeCount = 8;
constexpr int StateCount = SettingCount * ModeCount;

// the chain's state number 0..63 of Setting 1..8 and Mode 1..8
constexpr int StateOf(std::int32_t setting, std::int32_t mode) {
    return (setting - 1) * ModeCount + (mode - 1);
}

// Chances and expectations of the chain are kept in extended precision, so that figures
// summed over 10,000 games stay within 1e-12.
using StateVector = std::array<long double, StateCount>;
using StateMatrix = std::array<StateVector, StateCount>;

// The accepted outcome distributions of Modes 1..8 (index Mode - 1).
using AllModeOutcomes = std::array<ModeOutcomes, ModeCount>;

// an exact fraction in extended precision
long double ToExtended(const ExactFraction& fraction);

// every Mode's accepted outcomes, as EnumerateAcceptedOutcomes gives them
AllModeOutcomes EnumerateAllModes();

// What a game of one bet pays in a Mode; the Setting does not change the outcome draw.
struct ModeWin {
    ExactFraction ExpectedWin;    // coins per game
    ExactFraction TopPrizeChance; // chance per game of a win of 200
};

struct BetChain {
    std::int32_t Bet = 0;
    // Transition[from][to]: the chance that the game after one started in `from` starts in `to`
    StateMatrix Transition{};
    // per Mode 1..8 (index Mode - 1), exact
    std::array<ModeWin, ModeCount> PerMode{};
    // ExpectedWin and TopPrizeChance of the state's Mode, per state
    StateVector ExpectedWin{};
    StateVector TopPrizeChance{};
};

// what a game of a bet of 1..5 coins pays in each Mode (index Mode - 1), exactly: the
// game's StartSpin evaluates every accepted outcome (throws std::invalid_argument for
// another bet)
std::array<ModeWin, ModeCount> ModeWinsOfBet(const AllModeOutcomes& outcomes, std::int32_t bet);

// Builds the chain of a bet of 1..5 coins (throws std::invalid_argument otherwise): for every
// state and every accepted outcome the game's StartSpin runs over every branch of its draws
// (the reel-3 tell, the Mode moves, the top prize's nudge, the three-4s redraw in Mode 1),
// with draws whose values act alike counted once.
BetChain BuildBetChain(const AllModeOutcomes& outcomes, std::int32_t bet);

} // namespace pokorina::analysis
