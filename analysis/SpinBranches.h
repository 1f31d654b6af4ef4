// Where the spin start can leave the hidden (Setting, Mode) from each state, together with
// what the player sees of it (the nudges of reels 2 and 3), walked exactly over every draw of
// the game's own StartSpin.
#pragma once

#include "analysis/ExactFraction.h"
#include "analysis/MachineChain.h"
#include "analysis/OutcomeEnumeration.h"
#include "game/GameRecord.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace pokorina::analysis {

struct SpinBranch {
    bool Reel2Nudged = false;
    bool Reel3Nudged = false;
    int To = 0; // the chain state after the spin start
    ExactFraction Chance;
};

// Per chain state the spin may start in (index StateOf(Setting, Mode)), its branches with
// their exact chances, which add up to 1.
using SpinBranchesByState = std::array<std::vector<SpinBranch>, StateCount>;

// What the lit lines of a game do to the draws of its spin start. Games of one bet whose
// lines draw alike (a top prize's nudge, three 4s' redraw, in line order) move the machine
// alike whatever else they show, so their branches are worked out once.
struct SpinClass {
    std::int32_t Bet = 0;
    std::vector<std::int32_t> LineDraws; // the bounds the line evaluation draws, in order
    friend auto operator<=>(const SpinClass&, const SpinClass&) = default;
};

// What the spin start of a game settles for all to see.
struct SpinResult {
    SpinClass Class;
    std::int32_t Reach = 0;
    std::int32_t Payout = 0;
};

// a record as the bet leaves it just before StartSpin, the reels standing at their lowest
// resting place (throws std::invalid_argument for a bet outside 1..5 or a stop outside 1..7)
GameRecord RecordBeforeSpin(std::int32_t setting, std::int32_t mode, std::int32_t bet,
                            const StopTriple& stops);

// runs the game's StartSpin once for a bet of 1..5 and stop indices 1..7 (throws
// std::invalid_argument otherwise) to learn the game's class, reach and win
SpinResult ClassifySpin(std::int32_t bet, const StopTriple& stops);

// every branch of StartSpin's draws from every state, for a game of that bet and those stops
SpinBranchesByState EnumerateSpinBranches(std::int32_t bet, const StopTriple& stops);

// The branches of every class of spin start met so far, each class walked once, so that the
// chain of a bet and the games a player saw share the walks.
class SpinBranchCache {
  public:
    // the branches of a game of that class whose stops are `stops` (any game of the class
    // gives the same), walked on first use; the reference stays valid as the cache grows
    const SpinBranchesByState& Of(const SpinClass& spinClass, const StopTriple& stops);

  private:
    std::map<SpinClass, SpinBranchesByState> byClass_;
};

// The chain of a bet: Transition[from][to], the chance that a game started in `from` leaves
// the machine in `to`, over every accepted outcome of from's Mode and every branch of its spin
// start; the branches come from, and go into, `branches`
StateMatrix SpinTransitions(const AllModeOutcomes& outcomes, std::int32_t bet,
                            SpinBranchCache& branches);

// the chance that reel 3 crawls (or, with crawled false, that it does not) in a game of that
// reach and win, from the stop schedule's own draws
ExactFraction CrawlChance(std::int32_t reach, std::int32_t payout, bool crawled);

} // namespace pokorina::analysis
