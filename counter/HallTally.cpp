#include "counter/HallTally.h"

namespace pokorina::counter {

void HallTally::AddGame(const PlayedGame& game) {
    ++SessionGames;
    ++GamesSinceTopPrize;
    CoinsBet += game.Bet;
    CoinsWon += game.Win;
    if (game.Win >= TopPrizeWin) {
        ++TopPrizes;
        GamesBeforeTopPrizes.push_back(GamesSinceTopPrize);
        if (GamesBeforeTopPrizes.size() > KeptTopPrizes) {
            GamesBeforeTopPrizes.pop_front();
        }
        GamesSinceTopPrize = 0;
    }
    // the kept points are those of the games a whole number of strides into the run
    if (SessionGames % SlumpStride != 0) {
        return;
    }
    if (Slump.size() == KeptSlumpPoints) {
        std::size_t kept = 0;
        for (std::size_t point = 1; point < Slump.size(); point += 2) {
            Slump[kept++] = Slump[point];
        }
        Slump.resize(kept);
        SlumpStride *= 2;
        if (SessionGames % SlumpStride != 0) {
            return;
        }
    }
    Slump.push_back(CoinsWon - CoinsBet);
}

double HallTally::PayoutPercent() const {
    return CoinsBet == 0 ? 0.0
                         : 100.0 * static_cast<double>(CoinsWon) / static_cast<double>(CoinsBet);
}

} // namespace pokorina::counter
