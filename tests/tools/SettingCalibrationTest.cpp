// A small calibration of the setting estimator: on simulated new machines, played by the
// game's own code into a play history, the chances it reports come true as often as they say.
#include "tools/simulation/SettingCalibration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace pokorina::simulation {
namespace {

TEST(SettingCalibration, ReportedChancesComeTrueAsOftenAsTheySay) {
    CalibrationPlan plan;
    plan.Bets = {1, 5};
    plan.SessionsPerBet = 40;
    plan.GamesPerSession = 300;
    plan.Seed = 20261216;
    // With 20 deciles checked, a 99.9 % range lets a well calibrated estimate pass however
    // the seed falls, while one that misreads the games misses by far more.
    plan.Confidence = 0.999;
    // A folder of this process's own: test runs of other builds may share the machine.
    plan.Folder = std::filesystem::path(testing::TempDir()) /
                  ("pokorina-calibration-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(plan.Folder);
    const CalibrationReport report = Calibrate(plan);
    std::filesystem::remove_all(plan.Folder);

    std::int64_t settingReports = 0;
    for (const analysis::Decile& decile : report.SettingDeciles) {
        EXPECT_TRUE(decile.Within())
            << "Setting chances " << decile.Low << ".." << decile.High << ": " << decile.TrueReports
            << " true of " << decile.Reports << ", expected " << decile.ExpectedLow << ".."
            << decile.ExpectedHigh;
        settingReports += decile.Reports;
    }
    for (const analysis::Decile& decile : report.ModeDeciles) {
        EXPECT_TRUE(decile.Within())
            << "Mode chances " << decile.Low << ".." << decile.High << ": " << decile.TrueReports
            << " true of " << decile.Reports << ", expected " << decile.ExpectedLow << ".."
            << decile.ExpectedHigh;
    }
    EXPECT_EQ(settingReports, 2 * 40 * 8);
}

TEST(SettingCalibration, MedianCountsNeverAsLongerThanAnyNumber) {
    using Counts = std::vector<std::optional<std::int64_t>>;
    EXPECT_EQ(MedianGames(Counts{5, std::nullopt, 3}), 5);
    EXPECT_EQ(MedianGames(Counts{std::nullopt, std::nullopt, 3}), std::nullopt);
    EXPECT_EQ(MedianGames(Counts{7, 1, 4, 9}), 4);
    EXPECT_EQ(MedianGames(Counts{}), std::nullopt);
}

} // namespace
} // namespace pokorina::simulation
