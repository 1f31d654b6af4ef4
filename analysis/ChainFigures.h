// Long-run and first-games figures of the machine's (Setting, Mode) chain.
#pragma once

#include "analysis/MachineChain.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pokorina::analysis {

// The stationary distribution of an irreducible chain (pi P = pi, adding up to 1), by the
// Grassmann-Taksar-Heyman elimination, which subtracts nothing and so stays accurate for a
// chain whose Setting changes only rarely.
StateVector StationaryDistribution(const StateMatrix& transition);

// The state of a new machine with a given Setting 1..8: Mode uniform on 3..7.
StateVector NewMachineStart(std::int32_t setting);

// For each of the given game counts N (rising, 0 or more; throws std::invalid_argument
// otherwise): the expected sum of reward over the first N games from each state as the start.
// Worked backwards from the reward, so that one pass serves every start.
std::vector<StateVector> ExpectedTotalsFromEachState(const StateMatrix& transition,
                                                     const StateVector& reward,
                                                     std::span<const std::int64_t> gameCounts);

// the expectation of per-state values under a distribution over the states
long double Expectation(const StateVector& distribution, const StateVector& values);

} // namespace pokorina::analysis
