// What a hall's data counter counts beside a machine, from the games the player finished:
// nothing hidden goes in.
#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace pokorina::counter {

struct HallTally {
    static constexpr std::size_t KeptTopPrizes = 10;
    static constexpr std::size_t KeptSlumpPoints = 4096;

    std::int64_t GamesSinceTopPrize = 0;
    std::int64_t SessionGames = 0; // this run's
    std::int64_t TopPrizes = 0;    // this run's
    // the games before each of the last top prizes, oldest first
    std::deque<std::int64_t> GamesBeforeTopPrizes;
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

} // namespace pokorina::counter
