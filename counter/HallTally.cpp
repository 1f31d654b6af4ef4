/*
 * Counts finished games for the machine and for the run, in constant or bounded memory.
 */
#include "counter/HallTally.h"

namespace pokorina::counter {

void MachineTally::AddGame(const PlayedGame& game) {
    ++Games;
    ++GamesSinceTopPrize;
    if (game.Win >= TopPrizeWin) {
        ++TopPrizes;
        // The winning game counts itself: a top prize on a machine's first game records 1.
        GamesBeforeTopPrizes.push_back(GamesSinceTopPrize);
        if (GamesBeforeTopPrizes.size() > KeptTopPrizes) {
            GamesBeforeTopPrizes.pop_front();
        }
        GamesSinceTopPrize = 0;
    }
}

void MachineTally::AddNewMachine() {
    *this = MachineTally();
    SinceNewMachine = true;
}

void RunTally::AddGame(const PlayedGame& game) {
    ++Games;
    CoinsBet += game.Bet;
    CoinsWon += game.Win;
    // the kept points are those of the games a whole number of strides into the run
    if (Games % SlumpStride != 0) {
        return;
    }
    // With 4096 points at stride 1, game 4097 keeps those of games 2, 4 .. 4096, which are 2048
    // points, and doubles the stride to 2. 4097 is odd, so it adds nothing, and game 4098 gives
    // the next point.
    if (Slump.size() == KeptSlumpPoints) {
        std::size_t kept = 0;
        for (std::size_t point = 1; point < Slump.size(); point += 2) {
            Slump[kept++] = Slump[point];
        }
        Slump.resize(kept);
        SlumpStride *= 2;
        if (Games % SlumpStride != 0) {
            return;
        }
    }
    Slump.push_back(CoinsWon - CoinsBet);
}

double RunTally::PayoutPercent() const {
    return CoinsBet == 0 ? 0.0
                         : 100.0 * static_cast<double>(CoinsWon) / static_cast<double>(CoinsBet);
}

} // namespace pokorina::counter
