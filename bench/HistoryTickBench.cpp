// What keeping the play history costs a frame: a thousand five-coin games played tick by tick
// through the form with a memory display, once with the history kept in a fresh History.db and
// once without. Each tick is timed; the counters give the longest tick, the 99th percentile and
// the median, in microseconds, and the longest tick that ended a game (where the entry is
// written). A visible frame at 60 Hz is 16667 us.
// On a busy machine the wall time of a tick is mostly other programs' turns on the processor,
// so the game-ending ticks are also measured by what is the tick's own: the processor time of
// the game's thread, and how many of those ticks waited (gave the processor up of their own
// accord: the disk, a lock), which is what a history could add beyond its own work.
#include "bench/TickBenchGames.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/session/Application.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace pokorina {
namespace {

constexpr int Games = 1000;

long ThreadWaits() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

void BM_LongestTickOverAThousandGames(benchmark::State& state) {
    const bool keepHistory = state.range(0) == 1;
    const std::filesystem::path folder = bench::TickBenchFolder("history");
    ErrorBox::CaptureWith([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        Application application;
        auto form = bench::MakeTickBenchForm(application, folder, keepHistory, false);
        state.ResumeTiming();

        int gameEndsThatWaited = 0;
        long waitsBefore = 0;
        bench::TickTimes times = bench::PlayFiveCoinGames(
            *form, Games, [&] { waitsBefore = ThreadWaits(); },
            [&](bool endedGame) {
                if (endedGame && ThreadWaits() > waitsBefore) {
                    ++gameEndsThatWaited;
                }
            });
        state.PauseTiming();
        form.reset();
        bench::CountTickTimes(state, times);
        const std::vector<double>& ticks = times.wallEachTick;
        state.counters["p99_us"] = ticks[ticks.size() * 99 / 100];
        state.counters["game_ends_that_waited"] = gameEndsThatWaited;
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.ResumeTiming();
    }
    ErrorBox::CaptureWith({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LongestTickOverAThousandGames)
    ->ArgName("history")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pokorina
