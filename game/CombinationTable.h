// The stop-index combinations that the outcome draw forces or compares against.
#pragma once

#include <array>
#include <string_view>

namespace pokorina {

constexpr int CombinationRowCount = 6;
constexpr int CombinationEntryCount = 5;

// Rows of the table, by what each entry shows on its line.
enum : int {
    rowTopPrize = 0,
    rowNearMiss = 1,
    rowThreeOnes = 2,
    rowThreeTwos = 3,
    rowThreeThrees = 4,
    rowThreeCherries = 5,
};

// CombinationTable[row][entry]: three digits, the stop indices of reels 1, 2 and 3. Entry 0
// shows its row's combination on line 2, entry 1 on line 1, entry 2 on line 3, entry 3 on
// line 4 and entry 4 on line 5.
extern const std::array<std::array<std::string_view, CombinationEntryCount>, CombinationRowCount>
    CombinationTable;

} // namespace pokorina
