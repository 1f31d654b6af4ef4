/*
 * Turns an observed game into weighted steps between hidden states and, for spins whose end nobody
 * saw, builds a transition matrix per bet. The constructor indexes each Mode's accepted outcomes
 * by their stops; StepsOf joins these with the spin branches, and ExtendedStepsOf multiplies the
 * result out. Finished results stay in maps that drop nothing, so the references handed out remain
 * valid while more games are added.
 */
#include "analysis/GameLikelihood.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/NewMachine.h"

#include <utility>

namespace pokorina::analysis {

GameLikelihood::GameLikelihood() : GameLikelihood(EnumerateAllModes()) {}

GameLikelihood::GameLikelihood(AllModeOutcomes outcomes) : outcomes_(std::move(outcomes)) {
    for (const ModeOutcomes& mode : outcomes_) {
        auto& chances = outcomeChance_[static_cast<std::size_t>(mode.Mode - 1)];
        for (const AcceptedOutcome& outcome : mode.Outcomes) {
            chances[outcome.Stops] = outcome.Chance;
        }
    }
}

const GameSteps& GameLikelihood::StepsOf(const ObservedGame& game) {
    if (const auto known = games_.find(game); known != games_.end()) {
        return known->second;
    }
    const SpinResult spin = ClassifySpin(game.Bet, game.Stops);
    const SpinBranchesByState& branches = spinBranches_.Of(spin.Class, game.Stops);
    GameSteps steps;
    steps.Crawl = CrawlChance(spin.Reach, spin.Payout, game.Reel3Crawled);
    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        const auto& chances = outcomeChance_[static_cast<std::size_t>(mode - 1)];
        const auto outcome = chances.find(game.Stops);
        // These stops are not among the Mode's accepted outcomes, so no state with that Mode can
        // have shown the game and it adds no steps.
        if (outcome == chances.end()) {
            continue;
        }
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            const int from = StateOf(setting, mode);
            for (const SpinBranch& branch : branches[static_cast<std::size_t>(from)]) {
                // Branches with other nudges are dropped, so the chances from one state add up to
                // the chance of seeing this game, not to 1.
                if (branch.Reel2Nudged == game.Reel2Nudged &&
                    branch.Reel3Nudged == game.Reel3Nudged) {
                    steps.Steps.push_back({from, branch.To, outcome->second, branch.Chance});
                }
            }
        }
    }
    return games_.emplace(game, std::move(steps)).first->second;
}

const std::vector<WeightedStep<long double>>&
GameLikelihood::ExtendedStepsOf(const ObservedGame& game) {
    if (const auto known = extendedGames_.find(game); known != extendedGames_.end()) {
        return known->second;
    }
    return extendedGames_.emplace(game, Weighted<long double>(StepsOf(game))).first->second;
}

const StateMatrix& GameLikelihood::UnseenSpin(std::int32_t bet) {
    // The loop ends only on a call that found the matrix in unseenSpins_, so the lookup below
    // cannot miss.
    while (WalkUnseenSpin(bet)) {
    }
    return unseenSpins_.find(bet)->second;
}

bool GameLikelihood::WalkUnseenSpin(std::int32_t bet) {
    if (unseenSpins_.contains(bet)) {
        return false;
    }
    // try_emplace keeps a sum already begun, so each call goes on where the last one stopped.
    auto making = unseenSpinsInMaking_.try_emplace(bet, bet).first;
    if (!making->second.AddNext(outcomes_, spinBranches_)) {
        unseenSpins_.emplace(bet, making->second.Transition());
        unseenSpinsInMaking_.erase(making);
    }
    return true;
}

StateVector GameLikelihood::NewMachineStates() {
    DrawEnumerator enumerator;
    enumerator.GroupValues(7, {0}); // where the reels stand says nothing of the machine
    StateVector states{};
    enumerator.ForEachBranch([&](RandomSource& random) {
        GameRecord record;
        NewMachineStep(record, random);
        // Read after the step's last draw, this is the whole branch's chance; branches that end in
        // the same state add up.
        states[static_cast<std::size_t>(StateOf(record.Setting, record.Mode))] +=
            ToExtended(enumerator.BranchProbability());
    });
    return states;
}

} // namespace pokorina::analysis
