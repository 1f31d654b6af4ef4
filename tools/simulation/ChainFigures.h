// Long-run and first-games figures of the machine's (Setting, Mode) chain.
#pragma once

#include "tools/simulation/MachineChain.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pokorina::simulation {

// The stationary distribution of an irreducible chain (pi P = pi, adding up to 1), by the
// Grassmann-Taksar-Heyman elimination, which subtracts nothing and so stays accurate for a
// chain whose Setting changes only rarely.
StateVector StationaryDistribution(const StateMatrix& transition);

// The state of a new machine with a given Setting 1..8: Mode uniform on 3..7.
StateVector NewMachineStart(std::int32_t setting);

// The expected sum of reward over the first games from a start distribution, at each of the
// given game counts (rising, 0 or more; throws std::invalid_argument otherwise).
std::vector<double> ExpectedTotalOverGames(const StateMatrix& transition, const StateVector& reward,
                                           const StateVector& start,
                                           std::span<const std::int64_t> gameCounts);

} // namespace pokorina::simulation
