// The calibration figures: binomial ranges, deciles and the games until the estimate is sure.
#include "analysis/Calibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace pokorina::analysis {
namespace {

// The quantile is the least count whose cumulative chance reaches the asked probability. For 10
// trials at 0.5 and a probability of 0.025, P(X <= 1) is about 0.011 and P(X <= 2) about 0.055, so
// the answer is 2.
TEST(Calibration, BinomialQuantilesMatchWorkedValues) {
    struct Case {
        std::int64_t trials;
        double chance;
        double probability;
        std::int64_t quantile;
    };
    // Binomial(10, 0.5): P(X <= 1) = 11/1024, P(X <= 2) = 56/1024, P(X <= 7) = 968/1024,
    // P(X <= 8) = 1013/1024.
    const Case cases[] = {
        {10, 0.5, 0.025, 2}, {10, 0.5, 0.975, 8}, {10, 0.5, 0.01, 1},
        {4, 0.0, 0.5, 0},    {4, 1.0, 0.5, 4},    {1, 0.25, 0.7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BinomialQuantile(c.trials, c.chance, c.probability), c.quantile)
            << c.trials << " trials at " << c.chance << ", " << c.probability;
    }
}

TEST(Calibration, ReportsFallIntoTheirDecileWithTheirTruth) {
    const std::vector<ReportedChance> reports = {{0.05, false}, {0.15, true}, {0.12, false},
                                                 {0.95, true},  {1.0, true},  {0.0, false}};
    // A report of exactly 1.0 would open an eleventh decile, so it counts in the last one beside
    // 0.95; 0.0 joins 0.05 in the first.
    const std::vector<Decile> deciles = Deciles(reports, 0.95);
    ASSERT_EQ(deciles.size(), 10u);
    EXPECT_EQ(deciles[0].Reports, 2);
    EXPECT_EQ(deciles[0].TrueReports, 0);
    EXPECT_EQ(deciles[1].Reports, 2);
    EXPECT_EQ(deciles[1].TrueReports, 1);
    // The mean of the reported chances, (0.15 + 0.12) / 2, whatever came true.
    EXPECT_DOUBLE_EQ(deciles[1].MeanChance, 0.135);
    EXPECT_EQ(deciles[9].Reports, 2);
    EXPECT_EQ(deciles[9].TrueReports, 2);
    EXPECT_EQ(deciles[5].Reports, 0);
    EXPECT_THROW(Deciles(reports, 1.0), std::invalid_argument);
}

TEST(Calibration, GamesUntilSureFollowsTheTruthAsItChanges) {
    Chances unsure{};
    unsure.fill(0.125);
    Chances sureOf3 = unsure;
    sureOf3[2] = 0.85;
    const std::vector<Chances> chances = {unsure, sureOf3, sureOf3, sureOf3};
    // Element 0 holds the chances after game 1, and index 2 within it belongs to Setting 3. The
    // second element is the first to give the true Setting at least 0.8, and games count from 1,
    // hence 2.
    EXPECT_EQ(GamesUntilSure(chances, std::vector<std::int32_t>{3, 3, 3, 3}, 0.8), 2);
    // the Setting changed to 5 after game 1: the estimate sure of 3 is not sure of the truth
    EXPECT_EQ(GamesUntilSure(chances, std::vector<std::int32_t>{3, 5, 5, 5}, 0.8), std::nullopt);
}

} // namespace
} // namespace pokorina::analysis
