/*
 * Builds a game form over an emptied folder, drives its timer handler directly and turns the
 * measured times into benchmark counters. MakeTickBenchForm comes first, PlayFiveCoinGames then
 * fills a TickTimes from the form's record and two clocks, and CountTickTimes reads it last.
 * CountTickTimes needs at least one recorded tick, so games must be 1 or more.
 */
#include "bench/TickBenchGames.h"

#include <algorithm>
#include <chrono>

#include <time.h>
#include <unistd.h>

namespace pokorina::bench {

std::filesystem::path TickBenchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pokorina-" + name + "-bench-" + std::to_string(::getpid()));
}

std::unique_ptr<TForm1>
MakeTickBenchForm(Application& application, const std::filesystem::path& folder, bool keepHistory,
                  bool counterShown,
                  const std::function<void(const std::filesystem::path&)>& fillFolder) {
    // Emptying comes before fillFolder, which would otherwise lose its files, and a second form on
    // the same folder starts without the first one's.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (fillFolder) {
        fillFolder(folder);
    }
    FormOptions options;
    options.Backend = DisplayBackend::Memory;
    options.Sound = SoundOutput::Discarding;
    options.CoinFile = folder / "Coin.dat";
    options.Credit = GivenCredit{1000000, 4, 5};
    options.Player.History = keepHistory;
    options.HistoryFile = folder / "History.db";
    options.Player.DataCounter = counterShown;
    options.Seed = 42;
    auto form = std::make_unique<TForm1>(application, options);
    form->Show();
    return form;
}

namespace {

// Counts only the calling thread's time on a processor, so waiting and other threads' work are
// left out; 2 s and 500000 ns give 2000500.
double ThreadProcessorMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

} // namespace

TickTimes PlayFiveCoinGames(TForm1& form, int games, const std::function<void()>& beforeTick,
                            const std::function<void(bool endedGame)>& afterTick) {
    TickTimes times;
    for (int played = 0; played < games;) {
        // Read before the tick, because a game's end shows only as a change from gsPlay to
        // gsPrepare across it.
        const bool playing = form.Record().GameState == gsPlay;
        if (beforeTick) {
            beforeTick();
        }
        // The thread clock is read outside the wall clock's span, so its own calls don't lengthen
        // the wall time.
        const double ownBefore = ThreadProcessorMicroseconds();
        const auto start = std::chrono::steady_clock::now();
        form.DXTimer1Timer(1);
        const double wall =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        const double own = ThreadProcessorMicroseconds() - ownBefore;
        times.wallEachTick.push_back(wall);
        const bool endedGame = playing && form.Record().GameState == gsPrepare;
        if (endedGame) {
            ++played;
            times.longestGameEnd = std::max(times.longestGameEnd, wall);
            times.longestGameEndOwn = std::max(times.longestGameEndOwn, own);
        }
        if (afterTick) {
            afterTick(endedGame);
        }
        const GameRecord& record = form.Record();
        // The coins go in after the timing, so the key handler's cost is in no tick's figure.
        if (record.GameState == gsPlay && record.Phase == phIdle && record.Bet == 0) {
            for (int coin = 0; coin < 5; ++coin) {
                KeyCode key = VK_SPACE;
                form.FormKeyDown(key, 0);
            }
        }
    }
    return times;
}

void CountTickTimes(benchmark::State& state, TickTimes& times) {
    std::vector<double>& ticks = times.wallEachTick;
    // Sorts in place, so the order of play is lost.
    std::sort(ticks.begin(), ticks.end());
    state.counters["longest_us"] = ticks.back();
    // An even count takes the upper middle value: of 4 ticks, index 2, the third shortest.
    state.counters["median_us"] = ticks[ticks.size() / 2];
    state.counters["longest_game_end_us"] = times.longestGameEnd;
    state.counters["longest_game_end_own_us"] = times.longestGameEndOwn;
}

} // namespace pokorina::bench
