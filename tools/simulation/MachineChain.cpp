#include "tools/simulation/MachineChain.h"

#include "game/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/RandomStream.h"
#include "game/SpinStart.h"

#include <stdexcept>

namespace pokorina::simulation {

namespace {

// The win of the top prize, the only win of 200 coins.
constexpr std::int32_t TopPrizeWin = 200;

// A record as the bet leaves it just before StartSpin.
GameRecord RecordBeforeSpin(std::int32_t setting, std::int32_t mode, std::int32_t bet,
                            const StopTriple& stops) {
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Setting = setting;
    record.Mode = mode;
    record.Bet = bet;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        record.Reels[reel].StopIndex = stops[static_cast<std::size_t>(reel - 1)];
    }
    return record;
}

// The spin start draws in a Setting and bet, split into the classes of values that act alike:
// every value of a class moves Mode and Setting the same way.
void GroupSpinDraws(DrawEnumerator& enumerator, std::int32_t setting, std::int32_t bet) {
    enumerator.GroupValues(200, {0});                          // the reel-3 tell only nudges
    enumerator.GroupValues(3, {0});                            // the top prize's nudge
    enumerator.GroupValues(10, {0, 8});                        // three 4s in Mode 1: redraw below 8
    enumerator.GroupValues(1000, {0, 1, (setting + 7) * bet}); // Mode down; Mode 8 on 0
    enumerator.GroupValues(100, {0, bet});                     // Mode up below the bet
    enumerator.GroupValues(5000, {0, bet + 1});                // Mode 1 for 0..bet
}

} // namespace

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
    chain.PerMode = ModeWinsOfBet(outcomes, bet);

    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        DrawEnumerator enumerator;
        GroupSpinDraws(enumerator, setting, bet);
        for (const ModeOutcomes& mode : outcomes) {
            const int from = StateOf(setting, mode.Mode);
            StateVector& row = chain.Transition[static_cast<std::size_t>(from)];
            for (const AcceptedOutcome& outcome : mode.Outcomes) {
                const double chance = outcome.Chance.ToDouble();
                enumerator.ForEachBranch([&](RandomSource& random) {
                    GameRecord record = RecordBeforeSpin(setting, mode.Mode, bet, outcome.Stops);
                    StartSpin(record, random);
                    row[static_cast<std::size_t>(StateOf(record.Setting, record.Mode))] +=
                        chance * enumerator.BranchProbability().ToDouble();
                });
            }
            const ModeWin& win = chain.PerMode[static_cast<std::size_t>(mode.Mode - 1)];
            chain.ExpectedWin[static_cast<std::size_t>(from)] = win.ExpectedWin.ToDouble();
            chain.TopPrizeChance[static_cast<std::size_t>(from)] = win.TopPrizeChance.ToDouble();
        }
    }
    return chain;
}

} // namespace pokorina::simulation
