/*
 * Draws a session's credit as an SVG picture, in layers where later elements cover earlier ones:
 * axes and grid, a dashed line at the starting credit, the credit line, then the prize dots and
 * legend. The overload for credits in memory first condenses them into a SlumpLine and looks up
 * each prize's credit, then hands both to the other overload.
 */
#include "tools/simulation/SlumpGraph.h"

#include "tools/simulation/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pokorina::simulation {

int SlumpGraphColumns() {
    return SvgPlotColumns();
}

std::string SlumpGraphSvg(const SlumpLine& line, const std::string& title,
                          std::span<const MarkedGame> topPrizes) {
    // An empty line gives -1 as its last game; raised to 0, it still yields a drawable axis from 0
    // to 1.
    const std::int64_t lastGame = std::max<std::int64_t>(line.LastGame(), 0);
    // The ticks reach to or beyond the lowest and highest credit, so the line stays inside the
    // frame.
    SvgPlot plot(title, "games", "coins", AxisTicks(0, lastGame, 8),
                 AxisTicks(line.Lowest(), line.Highest(), 6));
    if (!line.Empty()) {
        const std::string start = PixelNumber(plot.Y(line.First()));
        plot.Add("<line x1=\"" + std::to_string(plot.Left()) + "\" y1=\"" + start + "\" x2=\"" +
                 std::to_string(plot.Right()) + "\" y2=\"" + start +
                 "\" stroke=\"#7a7a7a\" stroke-dasharray=\"6 4\"/>\n");
        std::vector<std::pair<double, double>> points;
        for (const auto& [game, coin] : line.Points()) {
            points.emplace_back(static_cast<double>(game), coin);
        }
        plot.Polyline(points, "#d0306a", 1.5);
    }
    if (!topPrizes.empty()) {
        std::string marks = "<g fill=\"#f2b705\" stroke=\"#7a5200\" stroke-width=\"1\">\n";
        for (const MarkedGame& prize : topPrizes) {
            // A game outside the axis would put its dot outside the plot.
            if (prize.Game >= 0 && prize.Game <= lastGame) {
                marks += "<circle class=\"top-prize\" cx=\"" +
                         PixelNumber(plot.X(static_cast<double>(prize.Game))) + "\" cy=\"" +
                         PixelNumber(plot.Y(prize.Coins)) + "\" r=\"4\"/>\n";
            }
        }
        // The group closes before the legend text, which would otherwise inherit the dots'
        // outline.
        marks += "<circle cx=\"" + std::to_string(plot.Left() + 12) + "\" cy=\"" +
                 std::to_string(plot.Top() + 14) + "\" r=\"4\"/>\n</g>\n";
        marks += "<text x=\"" + std::to_string(plot.Left() + 22) + "\" y=\"" +
                 std::to_string(plot.Top() + 18) + "\" fill=\"#333333\">top prize (" +
                 std::to_string(topPrizes.size()) + ")</text>\n";
        plot.Add(marks);
    }
    return plot.Svg();
}

std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title,
                          std::span<const std::int64_t> topPrizes) {
    SlumpLine line(SlumpGraphColumns());
    for (const std::int32_t coin : coins) {
        line.Add(coin);
    }
    std::vector<MarkedGame> marked;
    for (const std::int64_t game : topPrizes) {
        // The sign is tested before the cast, which would turn a negative number into a huge
        // index. With three credits, games 0 to 2 pass.
        if (game >= 0 && static_cast<std::size_t>(game) < coins.size()) {
            // The credit comes from the full list, so the dot's height is exact even where the
            // line has dropped that game.
            marked.push_back({game, coins[static_cast<std::size_t>(game)]});
        }
    }
    return SlumpGraphSvg(line, title, marked);
}

} // namespace pokorina::simulation
