// Speed of the pure game logic: one gsPrepare step, one whole spin from the start to the
// hand-over, a whole game as the simulator plays it (the floor of its games), and the exact
// enumeration of a gsPrepare step.
#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/NewMachine.h"
#include "game/OutcomeDraw.h"
#include "game/RandomSource.h"
#include "game/SpinStart.h"
#include "tests/game/PlayHarness.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace pokorina {
namespace {

// One gsPrepare step in the Mode given as the argument, accepted or not.
void BM_PrepareStep(benchmark::State& state) {
    Pcg32Random random(42);
    GameRecord record;
    record.Mode = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        record.GameState = gsPrepare;
        benchmark::DoNotOptimize(PrepareStep(record, random));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrepareStep)->DenseRange(1, 8);

// Games as accepted gsPrepare steps leave them, so that each spin starts from a real outcome.
std::vector<GameRecord> PreparedGames(std::size_t count) {
    Pcg32Random random(42);
    GameRecord record;
    record.Coins = 1000;
    record.Setting = 4;
    record.Mode = 5;
    PlaceReelsAtStart(record, random);
    std::vector<GameRecord> games;
    while (games.size() < count) {
        record.GameState = gsPrepare;
        while (record.GameState == gsPrepare) {
            PrepareStep(record, random);
        }
        record.Bet = 5;
        record.Coins -= 5;
        UpdateLineLamps(record);
        games.push_back(record);
    }
    return games;
}

// One spin with five lines: StartSpin and every gsPlay tick's logic up to the hand-over to
// gsPrepare, payout included.
void BM_WholeSpin(benchmark::State& state) {
    const std::vector<GameRecord> games = PreparedGames(64);
    Pcg32Random random(7);
    std::size_t next = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        GameRecord record = games[next];
        next = (next + 1) % games.size();
        StartSpin(record, random);
        while (record.GameState == gsPlay) {
            testing::RunPlayTick(record, random);
            ++ticks;
        }
        benchmark::DoNotOptimize(record);
    }
    state.counters["ticks_per_spin"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeSpin);

// The logic of whole games with a bet of three coins, as the simulator's player plays them:
// the gsPrepare steps up to an accepted outcome, three coins and Enter, the spin's ticks with
// the random draws of their frames. Nothing of the form, the display or the keys: the floor of
// pokorina-sim's games (BM_SimulateGames/3 plays the same with the game's own tick and keys).
void BM_GameLogic(benchmark::State& state) {
    Pcg32Random random(7);
    GameRecord record;
    record.Coins = 1000000000;
    record.Setting = 4;
    record.Mode = 5;
    PlaceReelsAtStart(record, random);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        record.GameState = gsPrepare;
        while (record.GameState == gsPrepare) {
            PrepareStep(record, random);
            ++ticks;
        }
        for (int coin = 0; coin < 3; ++coin) {
            record.Bet += 1;
            record.Coins -= 1;
            UpdateLineLamps(record);
        }
        StartSpin(record, random);
        while (record.GameState == gsPlay) {
            testing::RunPlayTick(record, random);
            random.Random(record.BonusFlash + 1);
            if (record.BonusFlash == 1) {
                random.Random(2);
            }
            ++ticks;
        }
        benchmark::DoNotOptimize(record);
    }
    state.counters["ticks_per_game"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameLogic);

// Every branch of one gsPrepare step's draws with its exact probability, stop times grouped.
void BM_EnumeratePrepareStep(benchmark::State& state) {
    const auto mode = static_cast<std::int32_t>(state.range(0));
    std::uint64_t branches = 0;
    for (auto _ : state) {
        DrawEnumerator enumerator;
        enumerator.GroupValues(30, {0});
        ExactFraction accepted;
        enumerator.ForEachBranch([&](RandomSource& random) {
            GameRecord record;
            record.Mode = mode;
            PrepareStep(record, random);
            if (record.GameState == gsPlay) {
                accepted += enumerator.BranchProbability();
            }
        });
        branches += enumerator.BranchCount();
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["branches"] =
        benchmark::Counter(static_cast<double>(branches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnumeratePrepareStep)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pokorina
