// The slump graph parlours show: a session's coins over its games, as a self-contained SVG
// picture with a title, axes with tick labels and a grid.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pokorina::simulation {

// Tick values for an axis over [low, high]: whole multiples of 1, 2 or 5 times a power of
// ten, about `count` of them, covering the range (low <= high; a single value gets a range).
std::vector<std::int64_t> AxisTicks(std::int64_t low, std::int64_t high, int count);

// The SVG text of the graph: coins[0] is the credit before the first game, coins[i] the
// credit after game i. Long sessions are drawn with the lowest and highest credit of each
// pixel column, so every swing stays visible. The title is escaped for XML.
std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title);

} // namespace pokorina::simulation
