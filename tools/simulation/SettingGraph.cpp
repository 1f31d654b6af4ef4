/*
 * Draws the chance of each Setting over a session as coloured lines in one SVG plot. The games are
 * thinned by a common step, each Setting's chances become one polyline in percent, and its legend
 * entry is added in the same pass, so line and label share a colour.
 */
#include "tools/simulation/SettingGraph.h"

#include "tools/simulation/SvgPlot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace pokorina::simulation {

namespace {

// Eight colours a reader tells apart, in the order of the Settings.
constexpr std::array<const char*, analysis::SettingCount> SettingColours{
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// At most this many points per line: long sessions are drawn from evenly spread games.
constexpr std::size_t MostPoints = 1400;

} // namespace

std::string SettingGraphSvg(std::span<const analysis::Chances> settingAfterGame,
                            const std::string& title) {
    const auto games = static_cast<std::int64_t>(settingAfterGame.size());
    // With no games the axis still runs from 0 to 1, so its range is not empty.
    SvgPlot plot(title, "games", "chance of the Setting (%)",
                 AxisTicks(0, std::max<std::int64_t>(games, 1), 8), AxisTicks(0, 100, 5));
    // 1399 games give step 1 and are all drawn; 3000 give 3000 / 1400 + 1 = 3, so games 1, 4, 7
    // and so on, 1000 points.
    const std::size_t step = settingAfterGame.size() / MostPoints + 1;
    for (std::size_t setting = 0; setting < analysis::SettingCount; ++setting) {
        std::vector<std::pair<double, double>> points;
        for (std::size_t game = 0; game < settingAfterGame.size(); game += step) {
            points.emplace_back(static_cast<double>(game + 1),
                                100 * settingAfterGame[game][setting]);
        }
        // The step may jump over the last game; adding it makes the line end at the final chance.
        if (!settingAfterGame.empty() && points.back().first != static_cast<double>(games)) {
            points.emplace_back(static_cast<double>(games), 100 * settingAfterGame.back()[setting]);
        }
        plot.Polyline(points, SettingColours[setting], 1.5);
        // Legend rows are 16 apart: Setting 3 has index 2 and sits at Top() + 14 + 32.
        const int y = plot.Top() + 14 + 16 * static_cast<int>(setting);
        plot.Add("<text x=\"" + std::to_string(plot.Right() - 8) + "\" y=\"" + std::to_string(y) +
                 "\" text-anchor=\"end\" fill=\"" + SettingColours[setting] + "\">Setting " +
                 std::to_string(setting + 1) + "</text>\n");
    }
    return plot.Svg();
}

} // namespace pokorina::simulation
