// What the player sees of one finished game: all that the setting estimator may use.
#pragma once

#include "analysis/OutcomeEnumeration.h"

#include <compare>
#include <cstdint>

namespace pokorina::analysis {

struct ObservedGame {
    std::int32_t Bet = 0; // coins bet, 1..5
    StopTriple Stops{};   // where reels 1..3 came to rest: stop indices 1..7
    bool Reel2Nudged = false;
    bool Reel3Nudged = false; // by one pixel or two
    bool Reel3Crawled = false;

    friend auto operator<=>(const ObservedGame&, const ObservedGame&) = default;
};

} // namespace pokorina::analysis
