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
#include <optional>
#include <tuple>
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
    friend bool operator==(const SpinClass&, const SpinClass&) = default;
    // written out: the web build's standard library orders no std::vector with <=>
    friend bool operator<(const SpinClass& a, const SpinClass& b) {
        return std::tie(a.Bet, a.LineDraws) < std::tie(b.Bet, b.LineDraws);
    }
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

// the same from one state (StateOf(Setting, Mode))
std::vector<SpinBranch> EnumerateSpinBranchesFrom(int state, std::int32_t bet,
                                                  const StopTriple& stops);

// The branches of every class of spin start met so far, each class walked once, so that the
// chain of a bet and the games a player saw share the walks.
class SpinBranchCache {
  public:
    // the branches of a game of that class whose stops are `stops` (any game of the class
    // gives the same), walked on first use; the reference stays valid as the cache grows
    const SpinBranchesByState& Of(const SpinClass& spinClass, const StopTriple& stops);

    // walks the class's branches from one more state, for a caller that walks them in pieces;
    // false, walking nothing, once they are walked from every state
    bool WalkNextState(const SpinClass& spinClass, const StopTriple& stops);

  private:
    struct Walked {
        SpinBranchesByState Branches;
        int States = 0; // walked from states 0..States - 1
    };
    std::map<SpinClass, Walked> byClass_;
};

// The chain of a bet: Transition[from][to], the chance that a game started in `from` leaves
// the machine in `to`, over every accepted outcome of from's Mode and every branch of its spin
// start; the branches come from, and go into, `branches`
StateMatrix SpinTransitions(const AllModeOutcomes& outcomes, std::int32_t bet,
                            SpinBranchCache& branches);

// The same chain summed in pieces, outcome by outcome in the order SpinTransitions takes them
// (so the sums are the same to the last bit), for a caller that must hand control back between
// the pieces. The outcomes and the cache must be the same at every call.
class SpinTransitionSum {
  public:
    // a bet of 1..5 (throws std::invalid_argument otherwise)
    explicit SpinTransitionSum(std::int32_t bet);
    // walks the next outcome's spin start from one more state, or adds the outcome once it is
    // walked from all; false, doing nothing, once every outcome is in
    bool AddNext(const AllModeOutcomes& outcomes, SpinBranchCache& branches);
    const StateMatrix& Transition() const { return transition_; }

  private:
    std::int32_t bet_;
    std::size_t mode_ = 0;           // the next outcome's Mode, as an index
    std::size_t outcome_ = 0;        // and its place among the Mode's outcomes
    std::optional<SpinClass> class_; // the next outcome's, once classified
    StateMatrix transition_{};
};

// the chance that reel 3 crawls (or, with crawled false, that it does not) in a game of that
// reach and win, from the stop schedule's own draws
ExactFraction CrawlChance(std::int32_t reach, std::int32_t payout, bool crawled);

} // namespace pokorina::analysis
