/*
 * Measures how well the estimated chances of Setting and Mode match the truth. For each planned
 * session it draws a new machine, plays it into a history file while noting the true values, reads
 * the file back as events and estimates from those events. The chances at the end of each session
 * are pooled into deciles, and the games needed to become sure are collected by bet, for the
 * Setting also by the first Setting. The report prints the deciles and the medians of those
 * counts.
 */
#include "tools/simulation/SettingCalibration.h"

#include "analysis/GameLikelihood.h"
#include "analysis/SettingEstimate.h"
#include "game/NewMachine.h"
#include "game/RandomSource.h"
#include "tools/simulation/EstimateCommand.h"
#include "tools/simulation/SimulatedSession.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace pokorina::simulation {

namespace {

// A credit no session of the plan can exhaust, so that every session plays all its games.
constexpr std::int32_t EndlessCredit = 2000000000;

// Events is what the estimator is given; the other fields are the truth it is compared with.
// TrueSetting and TrueMode grow together, one entry per finished game, so both are empty when no
// game was played.
struct PlayedSession {
    std::vector<analysis::PlayEvent> Events;
    std::vector<std::int32_t> TrueSetting; // after each game
    std::vector<std::int32_t> TrueMode;    // after each game
    std::int32_t FirstSetting = 0;
};

PlayedSession PlaySession(const CalibrationPlan& plan, std::int32_t bet, std::uint64_t seed,
                          const std::filesystem::path& file) {
    // The machine is drawn by the game's own new-machine step, as a player meets a new one.
    GameRecord machine;
    Pcg32Random machineDraws(seed);
    NewMachineStep(machine, machineDraws);

    PlayedSession played;
    played.FirstSetting = machine.Setting;
    // Sessions at the same bet use the same file name, so the history of the one before is deleted
    // first. A file that does not exist is no error here.
    std::filesystem::remove(file);
    std::string trouble;
    {
        // The session ends with this block, before trouble is checked and the file is read,
        // because closing it commits the last batch of games. The callback writes to trouble,
        // which therefore has to outlive the session.
        SimulatedSession session({seed, machine.Setting, machine.Mode, EndlessCredit, bet},
                                 SessionHistory{file, [&](const std::string& m) { trouble = m; }});
        for (std::int64_t game = 0; game < plan.GamesPerSession; ++game) {
            const std::optional<GameEnd> end = session.PlayNextGame();
            if (!end) {
                break;
            }
            played.TrueSetting.push_back(end->Setting);
            played.TrueMode.push_back(end->Mode);
        }
    }
    // Later messages overwrite earlier ones, so the exception carries the last one.
    if (!trouble.empty()) {
        throw std::runtime_error(trouble);
    }
    // The machine was drawn before the session began, so its arrival is put in front of the
    // recorded events by hand.
    played.Events.push_back({analysis::PlayEvent::Kind::NewMachine, {}});
    for (const analysis::PlayEvent& event : ReadPlayEvents(file)) {
        played.Events.push_back(event);
    }
    return played;
}

void AddReports(std::vector<analysis::ReportedChance>& reports, const analysis::Chances& chances,
                std::int32_t truth) {
    for (std::size_t value = 0; value < chances.size(); ++value) {
        // Each possible value gives one report. With truth 3, the entry at index 2 is marked true
        // and the others false.
        reports.push_back({chances[value], static_cast<std::int32_t>(value) + 1 == truth});
    }
}

std::string GamesText(const std::optional<std::int64_t>& games, std::int64_t limit) {
    return games ? std::to_string(*games) : "never within " + std::to_string(limit);
}

void WriteDeciles(std::ostream& out, const std::vector<analysis::Decile>& deciles) {
    out << "  chances      reports   true  expected range  mean chance  within\n";
    for (const analysis::Decile& decile : deciles) {
        char line[160];
        // The casts make the arguments fit %lld whatever type std::int64_t is. A decile without
        // reports shows "-" because there is nothing to judge.
        std::snprintf(line, sizeof line, "  %.1f..%.1f  %9lld  %6lld  %6lld..%-6lld  %11.4f  %s\n",
                      decile.Low, decile.High, static_cast<long long>(decile.Reports),
                      static_cast<long long>(decile.TrueReports),
                      static_cast<long long>(decile.ExpectedLow),
                      static_cast<long long>(decile.ExpectedHigh), decile.MeanChance,
                      decile.Reports == 0 ? "-" : (decile.Within() ? "yes" : "NO"));
        out << line;
    }
}

} // namespace

CalibrationReport Calibrate(const CalibrationPlan& plan) {
    analysis::GameLikelihood likelihood;
    std::vector<analysis::ReportedChance> settingReports;
    std::vector<analysis::ReportedChance> modeReports;
    CalibrationReport report;
    std::uint64_t seed = plan.Seed;
    for (const std::int32_t bet : plan.Bets) {
        for (std::int32_t session = 0; session < plan.SessionsPerBet; ++session) {
            // The seed runs on across the bets, so no two sessions share one: from seed 100 with
            // two sessions per bet, the first bet gets 100 and 101 and the second 102 and 103.
            const PlayedSession played = PlaySession(
                plan, bet, seed++, plan.Folder / ("calibration-" + std::to_string(bet) + ".db"));
            const analysis::SettingEstimate estimate =
                analysis::EstimateSetting(played.Events, likelihood);
            // Only the chances after the last game are pooled, one set per session. A session
            // without games has no last entry, and back() on an empty vector is undefined.
            if (!played.TrueSetting.empty()) {
                AddReports(settingReports, estimate.Setting, played.TrueSetting.back());
                AddReports(modeReports, estimate.Mode, played.TrueMode.back());
            }
            // The key is the Setting the machine began with, while the truth compared is the one
            // after each game, which may have changed since.
            report.GamesUntilSureOfSetting[{played.FirstSetting, bet}].push_back(
                analysis::GamesUntilSure(estimate.SettingAfterGame, played.TrueSetting,
                                         plan.SureLevel));
            report.GamesUntilSureOfMode[bet].push_back(
                analysis::GamesUntilSure(estimate.ModeAfterGame, played.TrueMode, plan.SureLevel));
        }
    }
    report.SettingDeciles = analysis::Deciles(settingReports, plan.Confidence);
    report.ModeDeciles = analysis::Deciles(modeReports, plan.Confidence);
    return report;
}

std::optional<std::int64_t> MedianGames(std::vector<std::optional<std::int64_t>> counts) {
    if (counts.empty()) {
        return std::nullopt;
    }
    // nothing sorts after every count
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        // Two missing counts compare as equal, since neither sorts before the other; std::sort
        // needs that consistency.
        if (!a) {
            return false;
        }
        return !b || *a < *b;
    });
    // An even number of counts gives the lower of the two middle ones: for 120, 300, 500 and
    // nothing, (4 - 1) / 2 = 1 picks 300.
    return counts[(counts.size() - 1) / 2];
}

void WriteCalibrationReport(std::ostream& out, const CalibrationPlan& plan,
                            const CalibrationReport& report) {
    out << "Sessions: " << plan.SessionsPerBet << " per bet, " << plan.GamesPerSession
        << " games each, new machines drawn as the game draws them\n\n";
    out << "The Setting's chances at the end of each session, by decile (" << plan.Confidence * 100
        << " % binomial ranges):\n";
    WriteDeciles(out, report.SettingDeciles);
    out << "\nThe Mode's chances at the end of each session, by decile:\n";
    WriteDeciles(out, report.ModeDeciles);
    out << "\nMedian games until the true Setting has a chance of at least " << plan.SureLevel
        << ", by the first Setting and the bet (sessions):\n";
    // The map yields its rows by first Setting, then by bet. A Setting that no new machine drew
    // has no row, and the number in brackets shows how many sessions a median rests on.
    for (const auto& [key, counts] : report.GamesUntilSureOfSetting) {
        out << "  Setting " << key.first << ", bet " << key.second << ": "
            << GamesText(MedianGames(counts), plan.GamesPerSession) << " (" << counts.size()
            << ")\n";
    }
    out << "\nMedian games until the true current Mode has a chance of at least " << plan.SureLevel
        << ", by bet:\n";
    for (const auto& [bet, counts] : report.GamesUntilSureOfMode) {
        out << "  bet " << bet << ": " << GamesText(MedianGames(counts), plan.GamesPerSession)
            << " (" << counts.size() << ")\n";
    }
}

} // namespace pokorina::simulation
