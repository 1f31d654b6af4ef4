#include "tools/simulation/SettingGraph.h"

#include "tools/simulation/SvgPlot.h"

#include <algorithm>
#include <array>

namespace pokorina::simulation {

namespace {

// Eight colours a reader tells apart, in the order of the Settings.
constexpr std::array<const char*, analysis::SettingCount> SettingColours{
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// At most this many points per line: long sessions are drawn from evenly spread games.
constexpr std::size_t MostPoints = 1400;

} // namespace

void SettingSeries::Add(const analysis::Chances& afterGame) {
    ++games_;
    last_ = afterGame;
    if ((games_ - 1) % stride_ != 0) {
        return;
    }
    kept_.emplace_back(games_, afterGame);
    if (kept_.size() > MostPoints) {
        // every other kept game goes, and from now on every other one is kept
        std::erase_if(kept_,
                      [&](const auto& point) { return (point.first - 1) % (2 * stride_) != 0; });
        stride_ *= 2;
    }
}

void SettingSeries::Clear() {
    *this = SettingSeries();
}

std::vector<std::pair<std::int64_t, analysis::Chances>> SettingSeries::Points() const {
    std::vector<std::pair<std::int64_t, analysis::Chances>> points = kept_;
    if (games_ > 0 && points.back().first != games_) {
        points.emplace_back(games_, last_);
    }
    return points;
}

std::string SettingGraphSvg(const SettingSeries& series, const std::string& title) {
    SvgPlot plot(title, "games", "chance of the Setting (%)",
                 AxisTicks(0, std::max<std::int64_t>(series.Games(), 1), 8), AxisTicks(0, 100, 5));
    const auto kept = series.Points();
    for (std::size_t setting = 0; setting < analysis::SettingCount; ++setting) {
        std::vector<std::pair<double, double>> points;
        points.reserve(kept.size());
        for (const auto& [game, chances] : kept) {
            points.emplace_back(static_cast<double>(game), 100 * chances[setting]);
        }
        plot.Polyline(points, SettingColours[setting], 1.5);
        const int y = plot.Top() + 14 + 16 * static_cast<int>(setting);
        plot.Add("<text x=\"" + std::to_string(plot.Right() - 8) + "\" y=\"" + std::to_string(y) +
                 "\" text-anchor=\"end\" fill=\"" + SettingColours[setting] + "\">Setting " +
                 std::to_string(setting + 1) + "</text>\n");
    }
    return plot.Svg();
}

} // namespace pokorina::simulation
