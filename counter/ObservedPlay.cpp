#include "counter/ObservedPlay.h"

namespace pokorina::counter {

analysis::ObservedGame ObservedGameOf(const PlayedGame& game) {
    analysis::ObservedGame observed;
    observed.Bet = game.Bet;
    observed.Stops = {game.Stop[0], game.Stop[1], game.Stop[2]};
    observed.Reel2Nudged = game.Nudge2 > 0;
    observed.Reel3Nudged = game.Nudge3 > 0;
    observed.Reel3Crawled = game.Crawl;
    return observed;
}

} // namespace pokorina::counter
