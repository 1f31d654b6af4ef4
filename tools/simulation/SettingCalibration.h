// Calibration of the setting estimator on simulated sessions whose truth is known: new
// machines drawn as the game draws them, played by the game's own code into a play history,
// then estimated game by game from that history alone.
#pragma once

#include "analysis/Calibration.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace pokorina::simulation {

struct CalibrationPlan {
    std::vector<std::int32_t> Bets{1, 3, 5};
    std::int32_t SessionsPerBet = 0;
    std::int64_t GamesPerSession = 0;
    std::uint64_t Seed = 0;
    double SureLevel = 0.8;       // the chance of the truth that counts as sure
    double Confidence = 0.95;     // of each decile's binomial range
    std::filesystem::path Folder; // where the sessions' histories are written
};

struct CalibrationReport {
    std::vector<analysis::Decile> SettingDeciles; // the chances of every Setting at each end
    std::vector<analysis::Decile> ModeDeciles;    // the chances of every Mode at each end
    // (first Setting, bet) -> the games until the true Setting was sure, per session
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::optional<std::int64_t>>>
        GamesUntilSureOfSetting;
    // bet -> the games until the true Mode was sure, per session
    std::map<std::int32_t, std::vector<std::optional<std::int64_t>>> GamesUntilSureOfMode;
};

// plays and estimates every session of the plan; throws std::runtime_error when a history
// cannot be written or read
CalibrationReport Calibrate(const CalibrationPlan& plan);

// the median of the counts, nothing counting as more than any number; nothing when at least
// half are nothing (or there are none)
std::optional<std::int64_t> MedianGames(std::vector<std::optional<std::int64_t>> counts);

// the report as tables
void WriteCalibrationReport(std::ostream& out, const CalibrationPlan& plan,
                            const CalibrationReport& report);

} // namespace pokorina::simulation
