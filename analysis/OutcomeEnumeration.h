// Every outcome the gsPrepare step can accept in a Mode, with its exact probability, walked
// over every branch of the step's draws.
#pragma once

#include "analysis/DrawEnumerator.h"
#include "analysis/ExactFraction.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace pokorina::analysis {

// The stop indices of reels 1..3 as the reel set-up leaves them, 1..7 each.
using StopTriple = std::array<std::int32_t, 3>;

struct AcceptedOutcome {
    StopTriple Stops{};
    ExactFraction Chance; // given that the step is accepted
};

// The outcome distribution of one game in a Mode.
struct ModeOutcomes {
    std::int32_t Mode = 0;
    // the chance that one gsPrepare step is accepted; a rejected step, the Mode 8 early end
    // included, runs again with fresh draws
    ExactFraction Acceptance;
    // the accepted outcomes, normalised by Acceptance so that their chances add up to 1, in
    // rising order of their stop indices
    std::vector<AcceptedOutcome> Outcomes;
};

// runs the game's own gsPrepare step over every branch of its draws in a Mode (1..8; throws
// std::invalid_argument otherwise); the stop times count as one value, as they do not decide
// the outcome
ModeOutcomes EnumerateAcceptedOutcomes(std::int32_t mode);

// The same walk a bounded number of branches at a time, for a program that must hand control
// back between the pieces: Walk until it returns false, then take the Outcomes.
class AcceptedOutcomeWalk {
  public:
    // a Mode of 1..8 (throws std::invalid_argument otherwise)
    explicit AcceptedOutcomeWalk(std::int32_t mode);
    // walks at most that many more branches (1 or more); false once every branch is walked
    bool Walk(std::uint64_t branches);
    // once the walk is done, the Mode's outcomes (throws std::logic_error before)
    ModeOutcomes Outcomes() const;

  private:
    std::int32_t mode_;
    DrawEnumerator enumerator_;
    ExactFraction acceptance_;
    std::map<StopTriple, ExactFraction> accepted_;
    bool done_ = false;
};

} // namespace pokorina::analysis
