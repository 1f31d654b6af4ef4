// What keeping the play history costs a frame: a thousand five-coin games played tick by tick
// through the form with a memory display, once with the history kept in a fresh History.db and
// once without. Each tick is timed; the counters give the longest tick, the 99th percentile and
// the median, in microseconds, and the longest tick that ended a game (where the entry is
// written). A visible frame at 60 Hz is 16667 us.
// On a busy machine the wall time of a tick is mostly other programs' turns on the processor,
// so the game-ending ticks are also measured by what is the tick's own: the processor time of
// the game's thread, and how many of those ticks waited (gave the processor up of their own
// accord: the disk, a lock), which is what a history could add beyond its own work.
#include "platform/errorbox/ErrorBox.h"
#include "platform/session/Application.h"
#include "shell/GameForm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr int Games = 1000;

double ThreadProcessorMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

long ThreadWaits() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

void BM_LongestTickOverAThousandGames(benchmark::State& state) {
    const bool keepHistory = state.range(0) == 1;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pokorina-history-bench-" + std::to_string(::getpid()));
    ErrorBox::CaptureWith([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Application application;
        FormOptions options;
        options.Backend = DisplayBackend::Memory;
        options.Sound = SoundOutput::Discarding;
        options.CoinFile = folder / "Coin.dat";
        options.Credit = GivenCredit{1000000, 4, 5};
        options.Player.History = keepHistory;
        options.HistoryFile = folder / "History.db";
        options.Seed = 42;
        auto form = std::make_unique<TForm1>(application, options);
        form->DXDraw1.Initialize();
        state.ResumeTiming();

        std::vector<double> ticks;
        double longestGameEnd = 0;
        double longestGameEndOwn = 0;
        int gameEndsThatWaited = 0;
        for (int games = 0; games < Games;) {
            const bool playing = form->Record.GameState == gsPlay;
            const long waitsBefore = ThreadWaits();
            const double ownBefore = ThreadProcessorMicroseconds();
            const auto start = std::chrono::steady_clock::now();
            form->DXTimer1Timer(1);
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            const double own = ThreadProcessorMicroseconds() - ownBefore;
            const long waits = ThreadWaits() - waitsBefore;
            ticks.push_back(micros);
            if (playing && form->Record.GameState == gsPrepare) {
                ++games;
                longestGameEnd = std::max(longestGameEnd, micros);
                longestGameEndOwn = std::max(longestGameEndOwn, own);
                gameEndsThatWaited += waits > 0 ? 1 : 0;
            }
            if (form->Record.GameState == gsPlay && form->Record.Phase == phIdle &&
                form->Record.Bet == 0) {
                for (int coin = 0; coin < 5; ++coin) {
                    KeyCode key = VK_SPACE;
                    form->FormKeyDown(key, 0);
                }
            }
        }
        state.PauseTiming();
        form.reset();
        std::sort(ticks.begin(), ticks.end());
        state.counters["longest_us"] = ticks.back();
        state.counters["p99_us"] = ticks[ticks.size() * 99 / 100];
        state.counters["median_us"] = ticks[ticks.size() / 2];
        state.counters["longest_game_end_us"] = longestGameEnd;
        state.counters["longest_game_end_own_us"] = longestGameEndOwn;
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
