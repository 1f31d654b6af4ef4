// The slump graph parlours show: a session's coins over its games, as a self-contained SVG
// picture with a title, axes with tick labels and a grid.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pokorina::simulation {

// The SVG text of the graph: coins[0] is the credit before the first game, coins[i] the
// credit after game i. Long sessions are drawn with the lowest and highest credit of each
// pixel column, so every swing stays visible. Each game numbered in topPrizes (1..games) is
// marked with a dot on the line and counted in a legend. The title is escaped for XML.
std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title,
                          std::span<const std::int64_t> topPrizes = {});

} // namespace pokorina::simulation
