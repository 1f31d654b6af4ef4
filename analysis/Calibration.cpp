/*
 * Checks reported chances against what turned out to be true. Deciles sorts the reports into ten
 * equal bins, then calls BinomialQuantile twice per filled bin for the range its count of true
 * reports should fall in. GamesUntilSure stands apart: it scans successive estimates for the first
 * that gives the true value enough weight.
 */
#include "analysis/Calibration.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pokorina::analysis {

std::int64_t BinomialQuantile(std::int64_t trials, double chance, double probability) {
    if (chance <= 0) {
        return 0;
    }
    if (chance >= 1) {
        return trials;
    }
    // P(X = k) built up in logarithms, so that thousands of trials neither overflow nor vanish
    const double logChance = std::log(chance);
    // log1p keeps the digits that computing 1 - chance first would lose for a tiny chance.
    const double logMiss = std::log1p(-chance);
    double cumulative = 0;
    for (std::int64_t k = 0; k <= trials; ++k) {
        const double logTerm =
            std::lgamma(static_cast<double>(trials) + 1) - std::lgamma(static_cast<double>(k) + 1) -
            std::lgamma(static_cast<double>(trials - k) + 1) + static_cast<double>(k) * logChance +
            static_cast<double>(trials - k) * logMiss;
        cumulative += std::exp(logTerm);
        // With 2 trials at chance 0.5 the sum runs 0.25, 0.75, 1, so a probability of 0.6 gives 1.
        if (cumulative >= probability) {
            return k;
        }
    }
    // Reached when rounding leaves the full sum just short of a probability near 1.
    return trials;
}

std::vector<Decile> Deciles(std::span<const ReportedChance> reports, double confidence) {
    // Written as a negation so that NaN is rejected too.
    if (!(confidence > 0 && confidence < 1)) {
        throw std::invalid_argument("the confidence must lie strictly between 0 and 1");
    }
    std::vector<Decile> deciles(10);
    std::vector<double> chanceSums(10);
    for (std::size_t i = 0; i < deciles.size(); ++i) {
        deciles[i].Low = static_cast<double>(i) / 10;
        deciles[i].High = static_cast<double>(i + 1) / 10;
    }
    for (const ReportedChance& report : reports) {
        // A chance of 0.25 gives index 2; a chance of exactly 1 gives 10, which min brings back
        // into the last decile.
        const auto index = std::min<std::size_t>(static_cast<std::size_t>(report.Chance * 10), 9);
        Decile& decile = deciles[index];
        ++decile.Reports;
        decile.TrueReports += report.True ? 1 : 0;
        chanceSums[index] += report.Chance;
    }
    const double tail = (1 - confidence) / 2;
    for (std::size_t i = 0; i < deciles.size(); ++i) {
        Decile& decile = deciles[i];
        // An empty decile keeps its zeros, since its mean would be 0 / 0.
        if (decile.Reports == 0) {
            continue;
        }
        decile.MeanChance = chanceSums[i] / static_cast<double>(decile.Reports);
        decile.ExpectedLow = BinomialQuantile(decile.Reports, decile.MeanChance, tail);
        // A confidence of 0.9 leaves 0.05 in each tail, so the bounds are the 0.05 and 0.95
        // quantiles.
        decile.ExpectedHigh = BinomialQuantile(decile.Reports, decile.MeanChance, 1 - tail);
    }
    return deciles;
}

std::optional<std::int64_t> GamesUntilSure(std::span<const Chances> chances,
                                           std::span<const std::int32_t> truth, double level) {
    const std::size_t games = std::min(chances.size(), truth.size());
    for (std::size_t game = 0; game < games; ++game) {
        // The first hit decides, even if the chance drops below level in a later game.
        if (chances[game][static_cast<std::size_t>(truth[game] - 1)] >= level) {
            return static_cast<std::int64_t>(game + 1);
        }
    }
    return std::nullopt;
}

} // namespace pokorina::analysis
