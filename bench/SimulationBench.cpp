// pokorina-sim's speed: games of the real tick and key handler without a trace, and the
// exact analysis; and its long comparison of the two, whose figures are reported as counters.
#include "analysis/ChainFigures.h"
#include "analysis/MachineAnalysis.h"
#include "analysis/MachineChain.h"
#include "tools/simulation/SessionTally.h"
#include "tools/simulation/SimulatedSession.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace pokorina::simulation {
namespace {

using namespace analysis;

// Whole games of a seeded session with the given bet, as simulate plays them without --trace.
void BM_SimulateGames(benchmark::State& state) {
    const auto bet = static_cast<std::int32_t>(state.range(0));
    SimulatedSession session({7, 4, 5, 1000000000, bet});
    SessionTally tally(bet, 1000000000);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const std::optional<GameEnd> end = session.PlayNextGame();
        tally.Add(*end);
        ticks += end->Ticks;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ticks_per_game"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulateGames)->Arg(1)->Arg(3)->Arg(5);

// The whole analysis of pokorina-sim analyse: every bet.
void BM_AnalyseMachine(benchmark::State& state) {
    const std::int32_t bets[] = {1, 2, 3, 4, 5};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyseMachine(bets));
    }
}
BENCHMARK(BM_AnalyseMachine)->Unit(benchmark::kSecond)->Iterations(1);

// coins won per coin bet over the stationary distribution of the chain
double LongRunRate(const BetChain& chain) {
    return static_cast<double>(
        Expectation(StationaryDistribution(chain.Transition), chain.ExpectedWin) / chain.Bet);
}

// Independent long sessions from one start against the chain: the exact expectation for the
// same games and the long-run rate, with z the difference in standard errors of the sessions'
// mean payout rate.
void BM_LongRunAgreement(benchmark::State& state) {
    constexpr std::int32_t bet = 3;
    constexpr int sessions = 40;
    constexpr std::int64_t games = 50000;
    const BetChain chain = BuildBetChain(EnumerateAllModes(), bet);
    StateVector start{};
    start[StateOf(4, 5)] = 1;
    const std::int64_t counts[] = {games};
    const double exact = static_cast<double>(
        Expectation(start,
                    ExpectedTotalsFromEachState(chain.Transition, chain.ExpectedWin, counts)[0]) /
        (games * bet));
    const double longRun = LongRunRate(chain);
    double sum = 0;
    double squares = 0;
    for (auto _ : state) {
        for (int s = 0; s < sessions; ++s) {
            SimulatedSession session({static_cast<std::uint64_t>(500 + s), 4, 5, 100000000, bet});
            std::int64_t won = 0;
            for (std::int64_t game = 0; game < games; ++game) {
                won += session.PlayNextGame()->Win;
            }
            const double rate = static_cast<double>(won) / static_cast<double>(games * bet);
            sum += rate;
            squares += rate * rate;
        }
    }
    const double mean = sum / sessions;
    const double error = std::sqrt((squares - sum * sum / sessions) / (sessions - 1) / sessions);
    state.counters["exact_rate"] = exact;
    state.counters["long_run_rate"] = longRun;
    state.counters["simulated_rate"] = mean;
    state.counters["standard_error"] = error;
    state.counters["z_exact"] = (mean - exact) / error;
    state.counters["z_long_run"] = (mean - longRun) / error;
}
BENCHMARK(BM_LongRunAgreement)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace pokorina::simulation
