// What one observed game says about the hidden (Setting, Mode): from every state the game may
// have started in, the exact chance of seeing just this game and of each state it leaves.
#pragma once

#include "game/ExactFraction.h"
#include "tools/simulation/MachineChain.h"
#include "tools/simulation/ObservedGame.h"
#include "tools/simulation/SpinBranches.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace pokorina::simulation {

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

class GameLikelihood {
  public:
    // walks the outcome draw of every Mode
    GameLikelihood();

    // the ways through an observed game (throws std::invalid_argument for a bet outside 1..5
    // or a stop index outside 1..7); games seen before are answered from memory
    const GameSteps& StepsOf(const ObservedGame& game);

    // the chance of each state after a spin of the bet whose game nobody saw finish (the player
    // quit while the reels ran), from each state before it
    const StateMatrix& UnseenSpin(std::int32_t bet);

    // the states of a new machine, from the game's own new-machine draws
    StateVector NewMachineStates() const;

  private:
    const SpinBranchesByState& BranchesOf(const SpinResult& spin, const StopTriple& stops);

    AllModeOutcomes outcomes_;
    std::array<std::map<StopTriple, ExactFraction>, ModeCount> outcomeChance_;
    std::map<SpinClass, SpinBranchesByState> branches_;
    std::map<ObservedGame, GameSteps> games_;
    std::map<std::int32_t, StateMatrix> unseenSpins_;
};

} // namespace pokorina::simulation
