// pokorina_calibration: how well the setting estimator's chances match the truth, over many
// simulated sessions of new machines. Takes minutes; its small version runs in the tests.
//
//   pokorina_calibration [SESSIONS_PER_BET [GAMES_PER_SESSION [SEED]]]   (default 170 2000 1)
#include "tools/simulation/SettingCalibration.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

// Succeeds when from_chars uses up the whole text and the number is above 0, so an empty text,
// "12x", "0" and a number too large for its type all fail. A failed read may already have changed
// value: "12x" leaves 12 in it, so main does not go on with the plan after one.
template <class Number> bool Read(const char* text, Number& value) {
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size() && value > 0;
}

} // namespace

int main(int argc, char** argv) {
    pokorina::simulation::CalibrationPlan plan;
    plan.SessionsPerBet = 170;
    plan.GamesPerSession = 2000;
    plan.Seed = 1;
    // Each argc test guards its read, so an argument left out keeps the default set above.
    if (argc > 4 || (argc > 1 && !Read(argv[1], plan.SessionsPerBet)) ||
        (argc > 2 && !Read(argv[2], plan.GamesPerSession)) ||
        (argc > 3 && !Read(argv[3], plan.Seed))) {
        std::fprintf(stderr, "Usage: pokorina_calibration [SESSIONS_PER_BET [GAMES_PER_SESSION "
                             "[SEED]]], each a whole number above 0\n");
        return 2;
    }
    try {
        plan.Folder = std::filesystem::temp_directory_path() / "pokorina-calibration";
        std::filesystem::create_directories(plan.Folder);
        const auto report = pokorina::simulation::Calibrate(plan);
        pokorina::simulation::WriteCalibrationReport(std::cout, plan, report);
        // Skipped when anything above throws: the folder then stays on disk and the exit code is
        // 1.
        std::filesystem::remove_all(plan.Folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pokorina_calibration: %s\n", error.what());
        return 1;
    }
    return 0;
}
