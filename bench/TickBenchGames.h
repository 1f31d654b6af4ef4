// What the tick benchmarks share: a form in a folder of its own with a memory display, no sound
// and a million coins given on Setting 4 and Mode 5 (seed 42), and five-coin games played
// through it tick by tick.
#pragma once

#include "shell/GameForm.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pokorina::bench {

// The benchmark's folder in the temporary directory, named for it and the process.
std::filesystem::path TickBenchFolder(const std::string& name);

// Makes folder afresh and a form whose coin file and play history are in it, its display
// shown. The play history is kept when keepHistory is set; the data counter panel is shown
// from the start when counterShown is set. When given, fillFolder puts its files in the
// folder before the form is made.
std::unique_ptr<TForm1>
MakeTickBenchForm(Application& application, const std::filesystem::path& folder, bool keepHistory,
                  bool counterShown,
                  const std::function<void(const std::filesystem::path&)>& fillFolder = {});

// What the ticks of the games took, in microseconds: every tick by the wall clock, and the
// longest game-ending tick (where the game's entry is written) by the wall clock and by the
// game thread's own processor time.
struct TickTimes {
    std::vector<double> wallEachTick;
    double longestGameEnd = 0;
    double longestGameEndOwn = 0;
};

// Plays games five-coin games through the form, one tick at a time, timing each tick. When
// given, beforeTick runs just before each tick and afterTick just after its timing, told whether
// the tick ended a game. An idle machine is given its five coins after the tick.
TickTimes PlayFiveCoinGames(TForm1& form, int games, const std::function<void()>& beforeTick = {},
                            const std::function<void(bool endedGame)>& afterTick = {});

// Sorts the ticks' times and gives the benchmark's counters their figures: the longest tick
// (longest_us), the median (median_us), and the longest game-ending tick by the wall clock
// (longest_game_end_us) and by the thread's own time (longest_game_end_own_us).
void CountTickTimes(benchmark::State& state, TickTimes& times);

} // namespace pokorina::bench
