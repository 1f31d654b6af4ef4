/*
 * Works out, for a given bet, what each Mode pays and how one game moves the machine. The accepted
 * outcomes of all Modes are enumerated once and passed in, so several bets can share them. The
 * wins are summed as exact fractions and turned into extended precision only when they are spread
 * over the chain's states.
 */
#include "analysis/MachineChain.h"

#include "analysis/SpinBranches.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/RandomSource.h"
#include "game/SpinStart.h"

#include <stdexcept>

namespace pokorina::analysis {

namespace {} // namespace

long double ToExtended(const ExactFraction& fraction) {
    // Both parts are converted before dividing, as an integer quotient would cut a chance below 1
    // to 0.
    return static_cast<long double>(fraction.Numerator()) /
           static_cast<long double>(fraction.Denominator());
}

AllModeOutcomes EnumerateAllModes() {
    AllModeOutcomes all;
    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        all[static_cast<std::size_t>(mode - 1)] = EnumerateAcceptedOutcomes(mode);
    }
    return all;
}

std::array<ModeWin, ModeCount> ModeWinsOfBet(const AllModeOutcomes& outcomes, std::int32_t bet) {
    if (bet < 1 || bet > 5) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    // The win is settled by the stop indices and the bet alone, whatever StartSpin draws.
    Pcg32Random anyDraws;
    std::array<ModeWin, ModeCount> wins{};
    for (const ModeOutcomes& mode : outcomes) {
        ModeWin& win = wins[static_cast<std::size_t>(mode.Mode - 1)];
        for (const AcceptedOutcome& outcome : mode.Outcomes) {
            // Each outcome gets a fresh record, so nothing StartSpin changes carries over to the
            // next; Setting 1 can stand for all, as the win does not depend on it.
            GameRecord record = RecordBeforeSpin(1, mode.Mode, bet, outcome.Stops);
            StartSpin(record, anyDraws);
            win.ExpectedWin +=
                outcome.Chance * ExactFraction(static_cast<std::uint64_t>(record.Payout), 1);
            if (record.Payout == TopPrizeWin) {
                win.TopPrizeChance += outcome.Chance;
            }
        }
    }
    return wins;
}

BetChain BuildBetChain(const AllModeOutcomes& outcomes, std::int32_t bet) {
    BetChain chain;
    chain.Bet = bet;
    // Run before the branches are walked, so that a bet outside 1..5 throws here.
    chain.PerMode = ModeWinsOfBet(outcomes, bet);

    SpinBranchCache branches;
    chain.Transition = SpinTransitions(outcomes, bet, branches);
    for (const ModeOutcomes& mode : outcomes) {
        const ModeWin& win = chain.PerMode[static_cast<std::size_t>(mode.Mode - 1)];
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            // Mode 5's win, for example, goes to states 4, 12, 20 and on to 60, one per Setting.
            const auto from = static_cast<std::size_t>(StateOf(setting, mode.Mode));
            chain.ExpectedWin[from] = ToExtended(win.ExpectedWin);
            chain.TopPrizeChance[from] = ToExtended(win.TopPrizeChance);
        }
    }
    return chain;
}

} // namespace pokorina::analysis
