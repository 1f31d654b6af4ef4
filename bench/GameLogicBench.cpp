// Speed of the pure game logic: one gsPrepare step, one whole spin from the start to the
// hand-over, whole games as the simulator plays them (the floor of its games), and the exact
// enumeration of a gsPrepare step.
#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/NewMachine.h"
#include "game/OutcomeDraw.h"
#include "game/RandomSource.h"
#include "game/SpinStart.h"
#include "tests/game/PlayHarness.h"
#include "tools/simulation/SimulatedSession.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <optional>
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

// The logic of one whole game as the simulator's player plays it with a bet of `bet` coins:
// the gsPrepare steps up to an accepted outcome, a coin at a time and Enter under five coins,
// the spin's ticks with the random draws of their frames. Nothing of the form, the display or
// the keys. Returns the ticks the game took.
__attribute__((noinline)) std::int64_t PlayGameLogic(GameRecord& record, RandomSource& random,
                                                     std::int32_t bet) {
    std::int64_t ticks = 0;
    record.GameState = gsPrepare;
    while (record.GameState == gsPrepare) {
        PrepareStep(record, random);
        ++ticks;
    }
    for (std::int32_t coin = 0; coin < bet; ++coin) {
        record.BonusFlash = 0;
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
    return ticks;
}

constexpr std::uint64_t floorSeed = 7;
constexpr std::int32_t floorCoins = 1000000000;

// A record and stream as the simulator's session starts them: Setting 4, Mode 5.
struct FloorStart {
    Pcg32Random random{floorSeed};
    GameRecord record;
    FloorStart() {
        record.GameState = gsPrepare;
        PlaceReelsAtStart(record, random);
        record.Coins = floorCoins;
        record.Setting = 4;
        record.Mode = 5;
    }
};

// Whether the floor plays the very games of the simulator's session from the same start: the
// same stop indices, win, reach, Setting, Mode, credit and ticks, game after game.
bool FloorPlaysTheSimulatorsGames(std::int32_t bet, std::int64_t games) {
    FloorStart floor;
    simulation::SimulatedSession session({floorSeed, 4, 5, floorCoins, bet});
    for (std::int64_t game = 0; game < games; ++game) {
        const std::int64_t ticks = PlayGameLogic(floor.record, floor.random, bet);
        const std::optional<simulation::GameEnd> end = session.PlayNextGame();
        const GameRecord& r = floor.record;
        if (!end || end->Ticks != ticks || end->Win != r.WinDisplay || end->Reach != r.Reach ||
            end->Setting != r.Setting || end->Mode != r.Mode || end->Coins != r.Coins ||
            end->StopIndex != std::array<std::int32_t, 3>{r.Reels[1].StopIndex,
                                                          r.Reels[2].StopIndex,
                                                          r.Reels[3].StopIndex}) {
            return false;
        }
    }
    return true;
}

// Whole games of the pure logic with the bet given as the argument: the floor of pokorina-sim's
// games (BM_SimulateGames plays the same games with the game's own tick and keys). It first
// checks that it plays the simulator's very games.
void BM_GameLogic(benchmark::State& state) {
    const auto bet = static_cast<std::int32_t>(state.range(0));
    if (!FloorPlaysTheSimulatorsGames(bet, 3000)) {
        state.SkipWithError("the floor's games differ from the simulator's");
        return;
    }
    FloorStart floor;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        ticks += PlayGameLogic(floor.record, floor.random, bet);
        benchmark::DoNotOptimize(floor.record);
    }
    state.counters["ticks_per_game"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameLogic)->Arg(1)->Arg(3)->Arg(5);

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
