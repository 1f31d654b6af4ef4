/*
 * Works out the expected net coins over the next games at one bet, for this machine and for a new
 * one. TotalsOf makes, once per bet, the expected total from each starting state; Of weighs those
 * same totals by two distributions, the caller's states and newMachineStates_, and takes the price
 * of a new machine off the second. That price comes from running the game's own menu and
 * new-machine steps on a scratch record.
 */
#include "analysis/GoingOnWorth.h"

#include "analysis/ChainFigures.h"
#include "game/GameRecord.h"
#include "game/KeyCommands.h"
#include "game/NewMachine.h"

#include <stdexcept>

namespace pokorina::analysis {

namespace {

// The new machine's draws choose its Setting and Mode, never its credit.
class FirstValues final : public RandomSource {
  public:
    std::int32_t Random(std::int32_t) override { return 0; }
};

} // namespace

std::int32_t NewMachineCost(std::int32_t coins) {
    GameRecord record;
    record.GameState = gsMenu;
    record.Coins = coins;
    record.MenuCursor = itemNewMachine;
    CarryOutMenuItem(record);
    FirstValues random;
    NewMachineStep(record, random);
    return coins - record.Coins;
}

GoingOnValuation::GoingOnValuation(GameLikelihood& likelihood, SpinStartWalks walks,
                                   std::int64_t games)
    : likelihood_(likelihood), games_(games),
      newMachineStates_(GameLikelihood::NewMachineStates()) {
    if (games < 1) {
        throw std::invalid_argument("the games to look ahead must be 1 or more");
    }
    if (walks == SpinStartWalks::AtOnce) {
        for (std::int32_t bet = 1; bet <= LineCount; ++bet) {
            TotalsOf(bet);
        }
    }
}

const StateVector& GoingOnValuation::TotalsOf(std::int32_t bet) {
    if (bet < 1 || bet > LineCount) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    std::optional<StateVector>& totals = totals_[static_cast<std::size_t>(bet - 1)];
    if (!totals) {
        const std::array<ModeWin, ModeCount> wins = ModeWinsOfBet(likelihood_.Outcomes(), bet);
        StateVector reward{};
        for (int state = 0; state < StateCount; ++state) {
            // The remainder picks the Mode's entry: with 8 Modes, state 10 takes entry 2, and an
            // expected win of 2.5 at bet 3 gives a reward of -0.5. The Setting has no part in the
            // reward; it counts only through the transitions.
            reward[static_cast<std::size_t>(state)] =
                ToExtended(wins[static_cast<std::size_t>(state % ModeCount)].ExpectedWin) - bet;
        }
        const std::int64_t gameCounts[] = {games_};
        totals =
            ExpectedTotalsFromEachState(likelihood_.UnseenSpin(bet), reward, gameCounts).front();
    }
    return *totals;
}

GoingOnWorth GoingOnValuation::Of(const StateVector& states, std::int32_t coins, std::int32_t bet) {
    const StateVector& totals = TotalsOf(bet);
    GoingOnWorth worth;
    worth.Bet = bet;
    worth.Games = games_;
    worth.ThisMachine = Expectation(states, totals);
    worth.NewMachineCost = NewMachineCost(coins);
    // The cost is taken once, not per game: an expected total of -5 and a cost of 20 give -25,
    // while a cost below 0 raises the worth.
    worth.NewMachine = Expectation(newMachineStates_, totals) - worth.NewMachineCost;
    return worth;
}

} // namespace pokorina::analysis
