/*
 * Computes averages over a Markov chain given as a matrix of chances from row state to column
 * state. StationaryDistribution gives the long-run weights of the states, while
 * ExpectedTotalsFromEachState gives reward sums over a limited number of games for every possible
 * start. Expectation then weights such per-state values by a distribution, be it the stationary
 * one or the one from NewMachineStart.
 */
#include "analysis/ChainFigures.h"

#include <stdexcept>
#include <utility>

namespace pokorina::analysis {

// Folds states away from the last down to state 1, then rebuilds the weights upwards from state 0.
// With two states, p01 = 0.1 and p10 = 0.3, the fold turns p01 into 1/3, the weights are 1 and
// 1/3, and the result is 0.75 and 0.25.
StateVector StationaryDistribution(const StateMatrix& transition) {
    constexpr std::size_t n = StateCount;
    std::array<std::array<long double, n>, n> p{};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            p[i][j] = transition[i][j];
        }
    }
    // Fold the states in from the last: each state's exits are shared out over the paths
    // through it, using only the off-diagonal chances.
    for (std::size_t k = n - 1; k > 0; --k) {
        // Summed from the exits rather than taken as 1 - p[k][k], which would cancel digits when a
        // state is rarely left.
        long double leaving = 0;
        for (std::size_t j = 0; j < k; ++j) {
            leaving += p[k][j];
        }
        // No way leads from k to a lower state, even through the states already folded in, and the
        // division below would be by 0.
        if (leaving <= 0) {
            throw std::invalid_argument("the chain is not irreducible");
        }
        for (std::size_t i = 0; i < k; ++i) {
            // Column k now holds the expected visits to k per visit to i. Later folds touch only
            // lower columns, so it stays intact for the weights below.
            p[i][k] /= leaving;
        }
        for (std::size_t i = 0; i < k; ++i) {
            for (std::size_t j = 0; j < k; ++j) {
                p[i][j] += p[i][k] * p[k][j];
            }
        }
    }
    std::array<long double, n> weight{};
    weight[0] = 1;
    long double total = 1;
    for (std::size_t k = 1; k < n; ++k) {
        for (std::size_t i = 0; i < k; ++i) {
            // Needs the weights of all lower states, hence the rising order of k.
            weight[k] += weight[i] * p[i][k];
        }
        total += weight[k];
    }
    StateVector stationary{};
    for (std::size_t k = 0; k < n; ++k) {
        stationary[k] = weight[k] / total;
    }
    return stationary;
}

StateVector NewMachineStart(std::int32_t setting) {
    if (setting < 1 || setting > SettingCount) {
        throw std::invalid_argument("Setting must lie in 1..8");
    }
    StateVector start{};
    for (std::int32_t mode = 3; mode <= 7; ++mode) {
        start[static_cast<std::size_t>(StateOf(setting, mode))] = 1.0L / 5;
    }
    return start;
}

// Equal neighbouring counts are allowed and give the same totals twice; a count of 0 gives all
// zeros.
std::vector<StateVector> ExpectedTotalsFromEachState(const StateMatrix& transition,
                                                     const StateVector& reward,
                                                     std::span<const std::int64_t> gameCounts) {
    for (std::size_t i = 0; i < gameCounts.size(); ++i) {
        if (gameCounts[i] < 0 || (i > 0 && gameCounts[i] < gameCounts[i - 1])) {
            throw std::invalid_argument("game counts must rise from 0");
        }
    }
    // Most states lead to few others, so each step walks only the chances above 0.
    std::array<std::vector<std::pair<std::size_t, long double>>, StateCount> entries;
    for (std::size_t i = 0; i < StateCount; ++i) {
        for (std::size_t j = 0; j < StateCount; ++j) {
            if (transition[i][j] > 0) {
                entries[i].emplace_back(j, transition[i][j]);
            }
        }
    }
    // total after n games: the first game's reward, then the total of n - 1 games from wherever
    // the first game leads
    std::vector<StateVector> totals;
    StateVector total{};
    std::int64_t games = 0;
    for (const std::int64_t count : gameCounts) {
        // games carries on from one count to the next, so counts of 10 and 100 take 100 steps, not
        // 110.
        for (; games < count; ++games) {
            // A separate vector, because every state must read the totals for one game fewer;
            // updating in place would mix the two.
            StateVector next = reward;
            for (std::size_t i = 0; i < StateCount; ++i) {
                for (const auto& [j, chance] : entries[i]) {
                    next[i] += chance * total[j];
                }
            }
            total = next;
        }
        totals.push_back(total);
    }
    return totals;
}

long double Expectation(const StateVector& distribution, const StateVector& values) {
    long double sum = 0;
    for (std::size_t i = 0; i < StateCount; ++i) {
        sum += distribution[i] * values[i];
    }
    return sum;
}

} // namespace pokorina::analysis
