#include "tools/simulation/SlumpGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pokorina::simulation {

namespace {

constexpr int Width = 800;
constexpr int Height = 450;
constexpr int Left = 80;
constexpr int Right = 24;
constexpr int Top = 48;
constexpr int Bottom = 56;
constexpr int PlotWidth = Width - Left - Right;
constexpr int PlotHeight = Height - Top - Bottom;

std::string EscapedForXml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Maps a value range onto a pixel range; an empty value range maps onto the middle.
struct Scale {
    double low;
    double high;
    double from;
    double to;

    double operator()(double value) const {
        return high > low ? from + (value - low) * (to - from) / (high - low) : (from + to) / 2;
    }
};

// The points to draw: every game for short sessions, else per pixel column the credit on
// entering it and its lowest and highest, in the order they came.
std::vector<std::pair<std::int64_t, std::int32_t>>
PointsToDraw(std::span<const std::int32_t> coins) {
    std::vector<std::pair<std::int64_t, std::int32_t>> points;
    const auto count = static_cast<std::int64_t>(coins.size());
    if (count <= 2 * PlotWidth) {
        for (std::int64_t game = 0; game < count; ++game) {
            points.emplace_back(game, coins[static_cast<std::size_t>(game)]);
        }
        return points;
    }
    std::int64_t begin = 0;
    for (int column = 0; column < PlotWidth; ++column) {
        const std::int64_t end = count * (column + 1) / PlotWidth;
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
        std::int64_t picked[] = {begin, std::min(lowest, highest), std::max(lowest, highest)};
        for (const std::int64_t game : picked) {
            if (points.empty() || points.back().first != game) {
                points.emplace_back(game, coins[static_cast<std::size_t>(game)]);
            }
        }
        begin = end;
    }
    points.emplace_back(count - 1, coins.back());
    return points;
}

} // namespace

std::vector<std::int64_t> AxisTicks(std::int64_t low, std::int64_t high, int count) {
    if (high <= low) {
        high = low + 1;
    }
    const double rough = static_cast<double>(high - low) / std::max(count, 1);
    auto step = static_cast<std::int64_t>(std::pow(10.0, std::floor(std::log10(rough))));
    step = std::max<std::int64_t>(step, 1);
    for (const std::int64_t factor : {1, 2, 5, 10}) {
        if (static_cast<double>(step * factor) >= rough) {
            step *= factor;
            break;
        }
    }
    // the multiple of step at or below low, rounding toward minus infinity
    std::int64_t tick = (low / step - (low % step < 0 ? 1 : 0)) * step;
    std::vector<std::int64_t> ticks;
    for (; tick < high + step; tick += step) {
        ticks.push_back(tick);
    }
    return ticks;
}

std::string SlumpGraphSvg(std::span<const std::int32_t> coins, const std::string& title) {
    const std::int64_t lastGame = coins.empty() ? 0 : static_cast<std::int64_t>(coins.size()) - 1;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    if (!coins.empty()) {
        const auto [low, high] = std::minmax_element(coins.begin(), coins.end());
        lowest = *low;
        highest = *high;
    }
    const std::vector<std::int64_t> gameTicks = AxisTicks(0, lastGame, 8);
    const std::vector<std::int64_t> coinTicks = AxisTicks(lowest, highest, 6);
    const Scale x{0, static_cast<double>(gameTicks.back()), Left, Left + PlotWidth};
    const Scale y{static_cast<double>(coinTicks.front()), static_cast<double>(coinTicks.back()),
                  Top + PlotHeight, Top};

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(Width) + "\" height=\"" + std::to_string(Height) +
                      "\" viewBox=\"0 0 " + std::to_string(Width) + ' ' + std::to_string(Height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + std::to_string(Width / 2) +
           "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
           EscapedForXml(title) + "</text>\n";

    svg += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
    for (const std::int64_t tick : gameTicks) {
        svg += "<line x1=\"" + Number(x(tick)) + "\" y1=\"" + std::to_string(Top) + "\" x2=\"" +
               Number(x(tick)) + "\" y2=\"" + std::to_string(Top + PlotHeight) + "\"/>\n";
    }
    for (const std::int64_t tick : coinTicks) {
        svg += "<line x1=\"" + std::to_string(Left) + "\" y1=\"" + Number(y(tick)) + "\" x2=\"" +
               std::to_string(Left + PlotWidth) + "\" y2=\"" + Number(y(tick)) + "\"/>\n";
    }
    svg += "</g>\n";

    svg += "<g fill=\"#333333\">\n";
    for (const std::int64_t tick : gameTicks) {
        svg += "<text x=\"" + Number(x(tick)) + "\" y=\"" + std::to_string(Top + PlotHeight + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(tick) + "</text>\n";
    }
    for (const std::int64_t tick : coinTicks) {
        svg += "<text x=\"" + std::to_string(Left - 8) + "\" y=\"" + Number(y(tick) + 4) +
               "\" text-anchor=\"end\">" + std::to_string(tick) + "</text>\n";
    }
    svg += "<text x=\"" + std::to_string(Left + PlotWidth / 2) + "\" y=\"" +
           std::to_string(Height - 14) + "\" text-anchor=\"middle\">games</text>\n";
    svg += "<text transform=\"translate(20 " + std::to_string(Top + PlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">coins</text>\n";
    svg += "</g>\n";

    svg += "<rect x=\"" + std::to_string(Left) + "\" y=\"" + std::to_string(Top) + "\" width=\"" +
           std::to_string(PlotWidth) + "\" height=\"" + std::to_string(PlotHeight) +
           "\" fill=\"none\" stroke=\"#333333\"/>\n";
    if (!coins.empty()) {
        svg += "<line x1=\"" + std::to_string(Left) + "\" y1=\"" + Number(y(coins.front())) +
               "\" x2=\"" + std::to_string(Left + PlotWidth) + "\" y2=\"" +
               Number(y(coins.front())) + "\" stroke=\"#7a7a7a\" stroke-dasharray=\"6 4\"/>\n";
        svg += "<polyline fill=\"none\" stroke=\"#d0306a\" stroke-width=\"1.5\" "
               "stroke-linejoin=\"round\" points=\"";
        for (const auto& [game, coin] : PointsToDraw(coins)) {
            svg += Number(x(static_cast<double>(game))) + ',' + Number(y(coin)) + ' ';
        }
        svg += "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace pokorina::simulation
