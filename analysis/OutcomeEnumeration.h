// Every outcome the gsPrepare step can accept in a Mode, with its exact probability, walked
// over every branch of the step's draws.
#pragma once

#include "analysis/ExactFraction.h"

#include <array>
#include <cstdint>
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

} // namespace pokorina::analysis
