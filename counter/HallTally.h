// What a hall's data counter counts beside a machine, from the games the player finished:
// nothing hidden goes in.
#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace pokorina::counter {

// Over the machine's life: since its last new machine, or, on a machine kept in the coin file
// from before the history began, since the history began.
struct MachineTally {
    static constexpr std::size_t KeptTopPrizes = 10;

    bool SinceNewMachine = false; // whether Games count from a new machine
    std::int64_t Games = 0;
    std::int64_t GamesSinceTopPrize = 0;
    std::int64_t TopPrizes = 0;
    // the games before each of the last top prizes, oldest first
    std::deque<std::int64_t> GamesBeforeTopPrizes;

    void AddGame(const PlayedGame& game);
    // a new machine starts the count over
    void AddNewMachine();
};

// This run's: the games since the game was started, and their coins.
struct RunTally {
    static constexpr std::size_t KeptSlumpPoints = 4096;

    std::int64_t Games = 0;
    std::int64_t CoinsBet = 0;
    std::int64_t CoinsWon = 0;
    // coins won less bet after every SlumpStride-th game of the run; when KeptSlumpPoints are
    // full every other point is dropped and the stride doubles, so that a long run keeps its shape
    // in bounded memory
    std::vector<std::int64_t> Slump;
    // games between two kept slump points
    std::int64_t SlumpStride = 1;

    void AddGame(const PlayedGame& game);
    // coins won for every 100 bet, or 0 before any bet
    double PayoutPercent() const;
};

struct HallTally {
    MachineTally Machine;
    RunTally Run;

    void AddGame(const PlayedGame& game) {
        Machine.AddGame(game);
        Run.AddGame(game);
    }
};

} // namespace pokorina::counter
