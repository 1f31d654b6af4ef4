// What keeping the play history costs a frame: a thousand five-coin games played tick by tick
// through the form with a memory display, once with the history kept in a fresh History.db and
// once without. Each tick is timed; the counters give the longest tick, the 99th percentile and
// the median, in microseconds, and the longest tick that ended a game (where the entry is
// written). A visible frame at 60 Hz is 16667 us.
#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "shell/Unit1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

constexpr int Games = 1000;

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
        options.History = keepHistory;
        options.HistoryFile = folder / "History.db";
        options.Seed = 42;
        auto form = std::make_unique<TForm1>(application, options);
        form->DXDraw1.Initialize();
        state.ResumeTiming();

        std::vector<double> ticks;
        double longestGameEnd = 0;
        for (int games = 0; games < Games;) {
            const bool playing = form->Record.GameState == gsPlay;
            const auto start = std::chrono::steady_clock::now();
            form->DXTimer1Timer(1);
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            ticks.push_back(micros);
            if (playing && form->Record.GameState == gsPrepare) {
                ++games;
                longestGameEnd = std::max(longestGameEnd, micros);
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
