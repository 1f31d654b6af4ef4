// The symbols on the three reels.
#pragma once

#include "game/GameRecord.h"

#include <array>
#include <cstdint>

namespace pokorina {

// Symbols 0..5: 0 is the top symbol, 5 the cherry, 1..4 the ordinary symbols.
enum : std::int32_t {
    TopSymbol = 0,
    CherrySymbol = 5,
};

constexpr int ReelCellCount = 12;
// The strips repeat every seven cells; cells 7..11 let a window run past cell 6 unwrapped.
constexpr int ReelPeriod = 7;

// ReelStrip[k - 1][cell] is the symbol in that cell of reel k.
extern const std::array<std::array<std::int32_t, ReelCellCount>, ReelCount> ReelStrip;

// symbol in cell 0..11 of reel 1..3; throws std::out_of_range for any other reel or cell
std::int32_t ReelSymbol(int reel, int cell);

} // namespace pokorina
