// What one observed game says about the hidden (Setting, Mode): from every state the game may
// have started in, the exact chance of seeing just this game and of each state it leaves.
#pragma once

#include "analysis/ExactFraction.h"
#include "analysis/MachineChain.h"
#include "analysis/ObservedGame.h"
#include "analysis/SpinBranches.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace pokorina::analysis {

// One way through a game: it started in From and left the machine in To. Its chance is the
// product of the three factors, kept apart so that each stays an exact 64-bit fraction.
struct StateStep {
    int From = 0;
    int To = 0;
    ExactFraction Outcome; // the accepted outcome draw shows these stops in From's Mode
    ExactFraction Spin;    // the spin start nudges as seen and leads to To
};

struct GameSteps {
    ExactFraction Crawl; // reel 3 crawls or not as seen; the same from every state
    std::vector<StateStep> Steps;
};

// the value of an exact fraction in a number type of the filter (long double, or an exact
// rational in the tests)
template <class Number> Number FromFraction(const ExactFraction& fraction);

template <> inline long double FromFraction<long double>(const ExactFraction& fraction) {
    return ToExtended(fraction);
}

// One way through a game with its whole chance in the filter's number type.
template <class Number> struct WeightedStep {
    int From = 0;
    int To = 0;
    Number Chance{};
};

// the ways through a game with their three factors multiplied out
template <class Number> std::vector<WeightedStep<Number>> Weighted(const GameSteps& game) {
    std::vector<WeightedStep<Number>> steps;
    steps.reserve(game.Steps.size());
    const Number crawl = FromFraction<Number>(game.Crawl);
    for (const StateStep& step : game.Steps) {
        steps.push_back(
            {step.From, step.To,
             FromFraction<Number>(step.Outcome) * FromFraction<Number>(step.Spin) * crawl});
    }
    return steps;
}

// When the figures built on a likelihood walk the spin starts of every bet: at once, as they
// are made (tens of milliseconds), so that no game's step has to (a game's step takes
// microseconds); or when a bet first needs them, for a reading that ends before anyone waits
// on a step.
enum class SpinStartWalks { AtOnce, WhenNeeded };

class GameLikelihood {
  public:
    // walks the outcome draw of every Mode
    GameLikelihood();
    // on every Mode's outcome draw, walked already
    explicit GameLikelihood(AllModeOutcomes outcomes);

    // the ways through an observed game (throws std::invalid_argument for a bet outside 1..5
    // or a stop index outside 1..7); games seen before are answered from memory
    const GameSteps& StepsOf(const ObservedGame& game);

    // the same ways with their chances multiplied out in extended precision, for the filter
    const std::vector<WeightedStep<long double>>& ExtendedStepsOf(const ObservedGame& game);

    // the chance of each state after a spin of the bet whose game nobody saw finish (the player
    // quit while the reels ran), from each state before it
    const StateMatrix& UnseenSpin(std::int32_t bet);

    // makes one more piece of UnseenSpin(bet) (1..5; throws std::invalid_argument
    // otherwise), for a caller that must hand control back between the pieces; false, doing
    // nothing, once it is whole
    bool WalkUnseenSpin(std::int32_t bet);

    // every Mode's accepted outcomes, walked once
    const AllModeOutcomes& Outcomes() const { return outcomes_; }

    // the states of a new machine, from the game's own new-machine draws
    static StateVector NewMachineStates();

  private:
    AllModeOutcomes outcomes_;
    std::array<std::map<StopTriple, ExactFraction>, ModeCount> outcomeChance_;
    // one walk per class of spin start, for the observed games and the unseen spins alike
    SpinBranchCache spinBranches_;
    std::map<ObservedGame, GameSteps> games_;
    std::map<ObservedGame, std::vector<WeightedStep<long double>>> extendedGames_;
    std::map<std::int32_t, StateMatrix> unseenSpins_;
    std::map<std::int32_t, SpinTransitionSum> unseenSpinsInMaking_;
};

} // namespace pokorina::analysis
