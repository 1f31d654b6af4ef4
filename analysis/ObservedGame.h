// What the player sees of one finished game: all that the setting estimator may use.
#pragma once

#include "analysis/OutcomeEnumeration.h"

#include <cstdint>
#include <tuple>

namespace pokorina::analysis {

struct ObservedGame {
    std::int32_t Bet = 0; // coins bet, 1..5
    StopTriple Stops{};   // where reels 1..3 came to rest: stop indices 1..7
    bool Reel2Nudged = false;
    bool Reel3Nudged = false; // by one pixel or two
    bool Reel3Crawled = false;

    friend bool operator==(const ObservedGame&, const ObservedGame&) = default;
    // written out member by member: the web build's standard library orders no std::array
    // with <=>
    friend bool operator<(const ObservedGame& a, const ObservedGame& b) {
        return std::tie(a.Bet, a.Stops, a.Reel2Nudged, a.Reel3Nudged, a.Reel3Crawled) <
               std::tie(b.Bet, b.Stops, b.Reel2Nudged, b.Reel3Nudged, b.Reel3Crawled);
    }
};

} // namespace pokorina::analysis
