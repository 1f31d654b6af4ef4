// What the data counter's figures cost the game-ending tick: the running estimate's step and
// what going on is worth, after each game of a seeded session of five-coin games, from a run's
// start (nothing yet in the likelihood's memory). The counters give the longest, the 99th
// percentile and the median in microseconds, and the longest as a share of a visible frame at
// 60 Hz (16667 us), which should stay well below 0.1. On a busy machine the wall time's
// longest is mostly other programs' turns on the processor, so the processor time of the
// thread's own is counted too (longest_own_us). Beside it, the floor of the same work:
// the filter's bare step over ways through each game already worked out and weighted; and
// what the counter costs once, at its start.
#include "analysis/GoingOnWorth.h"
#include "analysis/RunningEstimate.h"
#include "tools/simulation/EstimateCommand.h"
#include "tools/simulation/SimCommands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr int Games = 3000;

// the events of a seeded session of five-coin games on a machine kept in the coin file
const std::vector<analysis::PlayEvent>& SessionEvents() {
    static const std::vector<analysis::PlayEvent> events = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("pokorina-estimate-bench-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(file);
        const std::string history = file.string();
        const std::string games = std::to_string(Games);
        const std::vector<std::string_view> line{"simulate", "--seed",    "42",   "--coins",
                                                 "1000000",  "--bet",     "5",    "--games",
                                                 games,      "--history", history};
        std::ostringstream out;
        std::ostringstream err;
        simulation::PokorinaSimMain(line, "bench", {out, err, nullptr});
        std::vector<analysis::PlayEvent> read = simulation::ReadPlayEvents(file);
        std::filesystem::remove(file);
        return read;
    }();
    return events;
}

double ThreadProcessorMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void Report(benchmark::State& state, std::vector<double>& micros, double longestOwn) {
    std::sort(micros.begin(), micros.end());
    state.counters["longest_own_us"] = longestOwn;
    state.counters["longest_us"] = micros.back();
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["longest_of_frame"] = micros.back() / 16667;
    state.counters["games"] = static_cast<double>(micros.size());
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_DataCounterFiguresPerGame(benchmark::State& state) {
    const std::vector<analysis::PlayEvent>& events = SessionEvents();
    const std::int32_t coins = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        analysis::GameLikelihood likelihood;
        analysis::RunningEstimate estimate(likelihood);
        analysis::GoingOnValuation valuation(likelihood);
        std::vector<double> micros;
        double longestOwn = 0;
        state.ResumeTiming();
        for (const analysis::PlayEvent& event : events) {
            const double ownBefore = ThreadProcessorMicroseconds();
            const auto start = std::chrono::steady_clock::now();
            estimate.Add(event);
            const analysis::GoingOnWorth worth = valuation.Of(estimate.States(), coins, 5);
            const analysis::Chances settings = estimate.Setting();
            const analysis::Chances modes = estimate.Mode();
            benchmark::DoNotOptimize(worth);
            benchmark::DoNotOptimize(settings);
            benchmark::DoNotOptimize(modes);
            micros.push_back(MicrosecondsSince(start));
            longestOwn = std::max(longestOwn, ThreadProcessorMicroseconds() - ownBefore);
        }
        state.PauseTiming();
        Report(state, micros, longestOwn);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataCounterFiguresPerGame)
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

// what the figures cost once, when the counter starts: the outcome draws walked, every spin
// start of every bet, and the chains of every bet run on for 100 games
void BM_DataCounterStart(benchmark::State& state) {
    for (auto _ : state) {
        analysis::GameLikelihood likelihood;
        analysis::RunningEstimate estimate(likelihood);
        analysis::GoingOnValuation valuation(likelihood);
        benchmark::DoNotOptimize(valuation.Of(estimate.States(), 1000, 3));
    }
}
BENCHMARK(BM_DataCounterStart)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

// the floor: each game's ways weighted beforehand, then only the filter's multiply-adds
void BM_BareFilterStepPerGame(benchmark::State& state) {
    const std::vector<analysis::PlayEvent>& events = SessionEvents();
    analysis::GameLikelihood likelihood;
    std::vector<std::vector<analysis::WeightedStep<long double>>> ways;
    for (const analysis::PlayEvent& event : events) {
        if (event.What == analysis::PlayEvent::Kind::Game) {
            ways.push_back(likelihood.ExtendedStepsOf(event.Game));
        }
    }
    for (auto _ : state) {
        analysis::StateFilter<long double> filter(likelihood.NewMachineStates());
        std::vector<double> micros;
        double longestOwn = 0;
        for (const auto& game : ways) {
            const double ownBefore = ThreadProcessorMicroseconds();
            const auto start = std::chrono::steady_clock::now();
            filter.Observe(game);
            benchmark::DoNotOptimize(filter.States());
            micros.push_back(MicrosecondsSince(start));
            longestOwn = std::max(longestOwn, ThreadProcessorMicroseconds() - ownBefore);
        }
        state.PauseTiming();
        Report(state, micros, longestOwn);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareFilterStepPerGame)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pokorina
