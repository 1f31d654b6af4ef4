// What the data counter costs the game's thread when a game ends: a thousand five-coin games
// played tick by tick through the form with a memory display, with the panel hidden (the
// counter still folds in each game) and shown (each game's end also draws the panel). The
// counters give, in microseconds, the longest tick, the median, the longest game-ending tick by
// the wall clock and by the game thread's own processor time, and the longest and median time
// of the counter's own step in a game's end (its fold and, when shown, the panel's drawing),
// measured by timing that step alone on the same games. A visible frame at 60 Hz is 16667 us; the
// budget of the counter is a tenth of it. With an earlier history (its games written before the
// run), the games are timed from the first frame on, while the counter's thread reads that
// history in, and earlier_read_ms gives how long after the first frame the counter had it all.
#include "bench/TickBenchGames.h"
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/session/Application.h"
#include "platform/text/FontLibrary.h"
#include "presentation/DataCounterPanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pokorina {
namespace {

constexpr int Games = 1000;

// games the machine can show, a loss and a top prize at three coins, one in ten a top prize
void WriteEarlierHistory(const std::filesystem::path& file, std::int64_t games) {
    const PlayedGame lost{3, {1, 2, 3}, 0, 0, 0, 0, false};
    const PlayedGame topPrize{3, {5, 5, 5}, 200, 2, 0, 0, false};
    PlayHistory history(file, {}, HistoryCommits::InBatches);
    history.AppendEvent(HistoryKind::NewMachine, 50);
    for (std::int64_t game = 1; game <= games; ++game) {
        history.AppendGame(game % 10 == 0 ? topPrize : lost, 50);
    }
}

void BM_DataCounterOverAThousandGames(benchmark::State& state) {
    const bool shown = state.range(0) == 1;
    const std::int64_t earlierGames = state.range(1);
    const std::filesystem::path folder = bench::TickBenchFolder("data-counter");
    ErrorBox::CaptureWith([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        Application application;
        auto form = bench::MakeTickBenchForm(
            application, folder, true, shown, [earlierGames](const std::filesystem::path& in) {
                if (earlierGames > 0) {
                    WriteEarlierHistory(in / "History.db", earlierGames);
                }
            });
        // the first frame starts the tables; the games are timed once they are made, or
        // while the earlier history is read in
        while (form->Counter() == nullptr) {
            form->DXTimer1Timer(1);
        }
        const auto firstFrame = std::chrono::steady_clock::now();
        if (earlierGames == 0) {
            form->Counter()->WaitUntilReady();
        }
        std::optional<double> readMs;
        state.ResumeTiming();

        bench::TickTimes times =
            bench::PlayFiveCoinGames(*form, Games, {}, [&form, &readMs, firstFrame](bool) {
                if (!readMs && form->Counter()->MachineKnown()) {
                    readMs = std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - firstFrame)
                                 .count();
                }
            });

        // the counter's own step, alone: the same games, read back from the history, folded
        // into a counter of its own and, when shown, the panel drawn after each
        state.PauseTiming();
        if (!readMs) {
            form->Counter()->WaitUntilReady();
            readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               firstFrame)
                         .count();
        }
        form.reset();
        counter::DataCounter alone;
        alone.WaitUntilReady();
        Surface panel = Surface::Create(DataCounterPanelWidth, DataCounterPanelHeight,
                                        PixelDepth::Bits32, nullptr);
        FontLibrary fonts;
        TextCanvas canvas(panel, &fonts);
        std::vector<double> steps;
        ForEachHistoryEntry(folder / "History.db", [&](const HistoryEntry& entry) {
            if (entry.Kind != HistoryKind::Game || entry.Id <= earlierGames + 1) {
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            alone.AddGame(entry.Game, entry.Coins);
            if (shown) {
                DrawDataCounterPanel(alone, panel, canvas);
                canvas.Release();
            }
            steps.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        });
        bench::CountTickTimes(state, times);
        std::sort(steps.begin(), steps.end());
        state.counters["counter_step_longest_us"] = steps.empty() ? 0 : steps.back();
        state.counters["counter_step_median_us"] = steps.empty() ? 0 : steps[steps.size() / 2];
        state.counters["counter_steps"] = static_cast<double>(steps.size());
        state.counters["earlier_read_ms"] = *readMs;
        state.ResumeTiming();
    }
    ErrorBox::CaptureWith({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DataCounterOverAThousandGames)
    ->ArgNames({"shown", "earlier"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 200000})
    ->Args({1, 200000})
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pokorina
