/*
 * Holds the symbol table of the reels and looks symbols up by one-based reel and zero-based cell.
 */
#include "game/ReelStrip.h"

namespace pokorina {

const std::array<std::array<std::int32_t, ReelCellCount>, ReelCount> ReelStrip{{
    {0, 1, 4, 2, 5, 3, 4, 0, 1, 4, 2, 5},
    {0, 4, 3, 2, 1, 5, 4, 0, 4, 3, 2, 1},
    {0, 1, 4, 3, 4, 5, 2, 0, 1, 4, 3, 4},
}};

std::int32_t ReelSymbol(int reel, int cell) {
    // Reel 0 or cell -1 turns into a huge unsigned index, which at() rejects.
    return ReelStrip.at(static_cast<std::size_t>(reel - 1)).at(static_cast<std::size_t>(cell));
}

} // namespace pokorina
