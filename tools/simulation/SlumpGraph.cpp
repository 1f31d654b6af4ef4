/*
 * Turns a list of credits into one SVG picture. SlumpGraphSvg sizes the axes from the number of
 * games and the lowest and highest credit, then hands SvgPlot its layers from back to front: a
 * dashed line at the starting credit, the credit line, and the top prize dots with their legend.
 * PointsToDraw thins long sessions to a few points per pixel column before the line is drawn.
 */
#include "tools/simulation/SlumpGraph.h"

#include "tools/simulation/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pokorina::simulation {

namespace {

// The points to draw: every game for short sessions, else per pixel column the credit on
// entering it and its lowest and highest, in the order they came.
std::vector<std::pair<std::int64_t, std::int32_t>> PointsToDraw(std::span<const std::int32_t> coins,
                                                                int columns) {
    std::vector<std::pair<std::int64_t, std::int32_t>> points;
    const auto count = static_cast<std::int64_t>(coins.size());
    // Up to two entries per column are drawn as they are. Beyond that each column below spans at
    // least two entries, so none is empty and coins[begin] always exists.
    if (count <= 2 * columns) {
        for (std::int64_t game = 0; game < count; ++game) {
            points.emplace_back(game, coins[static_cast<std::size_t>(game)]);
        }
        return points;
    }
    std::int64_t begin = 0;
    for (int column = 0; column < columns; ++column) {
        // Multiplying before dividing spreads the remainder over the columns: 2000 entries on 696
        // columns give ends 2, 5, 8 and so on, and the last end is exactly count.
        const std::int64_t end = count * (column + 1) / columns;
        std::int64_t lowest = begin;
        std::int64_t highest = begin;
        for (std::int64_t game = begin; game < end; ++game) {
            const auto coin = coins[static_cast<std::size_t>(game)];
            if (coin < coins[static_cast<std::size_t>(lowest)]) {
                lowest = game;
            }
            if (coin > coins[static_cast<std::size_t>(highest)]) {
                highest = game;
            }
        }
        // The picks are in game order, so a repeat can only equal the point before it: begin 10,
        // lowest 10 and highest 12 add just 10 and 12.
        std::int64_t picked[] = {begin, std::min(lowest, highest), std::max(lowest, highest)};
        for (const std::int64_t game : picked) {
            if (points.empty() || points.back().first != game) {
                points.emplace_back(game, coins[static_cast<std::size_t>(game)]);
            }
        }
        begin = end;
    }
    // Ends the line at the closing credit, which the last column need not have picked.
    points.emplace_back(count - 1, coins.back());
    return points;
}

} // namespace

std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title,
                          std::span<const std::int64_t> topPrizes) {
    const std::int64_t lastGame = coins.empty() ? 0 : static_cast<std::int64_t>(coins.size()) - 1;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    if (!coins.empty()) {
        const auto [low, high] = std::minmax_element(coins.begin(), coins.end());
        lowest = *low;
        highest = *high;
    }
    SvgPlot plot(title, "games", "coins", AxisTicks(0, lastGame, 8), AxisTicks(lowest, highest, 6));
    if (!coins.empty()) {
        // The dashed line lies at the credit before the first game, so the curve above it shows a
        // gain and below it a loss.
        const std::string start = PixelNumber(plot.Y(coins.front()));
        plot.Add("<line x1=\"" + std::to_string(plot.Left()) + "\" y1=\"" + start + "\" x2=\"" +
                 std::to_string(plot.Right()) + "\" y2=\"" + start +
                 "\" stroke=\"#7a7a7a\" stroke-dasharray=\"6 4\"/>\n");
        std::vector<std::pair<double, double>> points;
        for (const auto& [game, coin] : PointsToDraw(coins, plot.Right() - plot.Left())) {
            points.emplace_back(static_cast<double>(game), coin);
        }
        plot.Polyline(points, "#d0306a", 1.5);
    }
    if (!topPrizes.empty()) {
        std::string marks = "<g fill=\"#f2b705\" stroke=\"#7a5200\" stroke-width=\"1\">\n";
        for (const std::int64_t game : topPrizes) {
            // The number is also the index into coins, so one past the last game has no credit to
            // mark.
            if (game >= 0 && game <= lastGame) {
                marks += "<circle class=\"top-prize\" cx=\"" +
                         PixelNumber(plot.X(static_cast<double>(game))) + "\" cy=\"" +
                         PixelNumber(plot.Y(coins[static_cast<std::size_t>(game)])) +
                         "\" r=\"4\"/>\n";
            }
        }
        marks += "<circle cx=\"" + std::to_string(plot.Left() + 12) + "\" cy=\"" +
                 std::to_string(plot.Top() + 14) + "\" r=\"4\"/>\n</g>\n";
        // The text comes after the group is closed, so it does not inherit the dots' fill and
        // outline.
        marks += "<text x=\"" + std::to_string(plot.Left() + 22) + "\" y=\"" +
                 std::to_string(plot.Top() + 18) + "\" fill=\"#333333\">top prize (" +
                 std::to_string(topPrizes.size()) + ")</text>\n";
        plot.Add(marks);
    }
    return plot.Svg();
}

} // namespace pokorina::simulation
