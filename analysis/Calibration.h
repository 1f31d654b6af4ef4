// How well reported chances match what happens: chances grouped into deciles, each decile's
// share of true cases held against the binomial range its mean chance allows, and how many
// games the estimate needs before it is sure of the truth.
#pragma once

#include "analysis/SettingEstimate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pokorina::analysis {

// One reported chance and whether its case was the truth.
struct ReportedChance {
    double Chance = 0;
    bool True = false;
};

struct Decile {
    double Low = 0; // chances in [Low, High[ (the last decile includes 1)
    double High = 0;
    std::int64_t Reports = 0;
    std::int64_t TrueReports = 0;
    double MeanChance = 0;
    // the central range of true reports that a binomial of Reports trials at MeanChance
    // holds with the asked-for confidence
    std::int64_t ExpectedLow = 0;
    std::int64_t ExpectedHigh = 0;
    bool Within() const { return TrueReports >= ExpectedLow && TrueReports <= ExpectedHigh; }
};

// the ten deciles of the reports, confidence in ]0, 1[ (throws std::invalid_argument otherwise)
std::vector<Decile> Deciles(std::span<const ReportedChance> reports, double confidence);

// the smallest k with P(X <= k) >= probability for X binomial(trials, chance)
std::int64_t BinomialQuantile(std::int64_t trials, double chance, double probability);

// the number of games after which the chance of the true value first reaches level, or
// nothing when it never does; chances[i] and truth[i] (1..8) belong to game i + 1
std::optional<std::int64_t> GamesUntilSure(std::span<const Chances> chances,
                                           std::span<const std::int32_t> truth, double level);

} // namespace pokorina::analysis
