// The slump graph parlours show: a session's coins over its games, as a self-contained SVG
// picture with a title, axes with tick labels and a grid.
#pragma once

#include "tools/simulation/SlumpLine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pokorina::simulation {

// A game to mark on the line: its number (1..games) and the credit after it.
struct MarkedGame {
    std::int64_t Game = 0;
    std::int32_t Coins = 0;
};

// The SVG text of the graph of a session's line (made with SlumpGraphColumns() columns). Each
// game in topPrizes is marked with a dot on the line and counted in a legend. The title is
// escaped for XML.
std::string SlumpGraphSvg(const SlumpLine& line, const std::string& title,
                          std::span<const MarkedGame> topPrizes = {});

// The same of credits in memory: coins[0] is the credit before the first game, coins[i] the
// credit after game i; each game numbered in topPrizes (1..games) is marked.
std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title,
                          std::span<const std::int64_t> topPrizes = {});

// the pixel columns of the graph's line
int SlumpGraphColumns();

} // namespace pokorina::simulation
