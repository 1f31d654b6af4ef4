// The slump graph: tick values, and the SVG's title, axes and the line of the coin history.
#include "tools/simulation/SlumpGraph.h"
#include "tools/simulation/SvgPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace pokorina::simulation {
namespace {

// One call of AxisTicks with the exact list it must return. The count guides the number of ticks
// without capping it: 776..10112 asked with 6 gives seven, 0 to 12000 in steps of 2000.
struct TickCase {
    std::int64_t low;
    std::int64_t high;
    int count;
    std::vector<std::int64_t> ticks;
};

const TickCase TickCases[] = {
    {0, 5000, 8, {0, 1000, 2000, 3000, 4000, 5000}},
    {0, 5003, 8, {0, 1000, 2000, 3000, 4000, 5000, 6000}},
    {776, 10112, 6, {0, 2000, 4000, 6000, 8000, 10000, 12000}},
    {-130, 45, 6, {-150, -100, -50, 0, 50}},
    {7, 7, 6, {7, 8}}, // a single value still gets a range
    {0, 3, 8, {0, 1, 2, 3}},
};

TEST(SlumpGraph, AxisTicksAreRoundValuesCoveringTheRange) {
    for (const TickCase& c : TickCases) {
        EXPECT_EQ(AxisTicks(c.low, c.high, c.count), c.ticks) << c.low << ".." << c.high;
    }
}

std::vector<std::pair<double, double>> PolylinePoints(const std::string& svg) {
    const std::regex polyline("<polyline[^>]* points=\"([^\"]*)\"");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(svg, match, polyline));
    std::vector<std::pair<double, double>> points;
    std::istringstream list(match[1].str());
    double x = 0;
    double y = 0;
    char comma = 0;
    // The extraction skips the blanks between pairs, and comma takes the one character between x
    // and y. The loop ends at the first pair that cannot be read whole.
    while (list >> x >> comma >> y) {
        points.emplace_back(x, y);
    }
    return points;
}

// A long session at 5000 coins with one dip to 100 at game 31234 and one peak of 30000 at
// game 77777: far more games than pixel columns.
std::vector<std::int32_t> LongHistory() {
    std::vector<std::int32_t> coins(100001, 5000);
    coins[31234] = 100;
    coins[77777] = 30000;
    return coins;
}

TEST(SlumpGraph, LongSessionsKeepEverySwingInAFewPoints) {
    const auto points = PolylinePoints(SlumpGraphSvg(LongHistory(), "t"));
    // The plot is 776 - 80 = 696 units wide, so three points a column come to about 2090, just
    // under the bound; a point per game would make 100001.
    EXPECT_LT(points.size(), 2200u) << "a pixel column holds at most three points";
    const auto byY = [](const auto& a, const auto& b) { return a.second < b.second; };
    // SVG y grows downwards, so the smallest y is the highest credit: the first result is the peak
    // and the second the dip.
    const auto [peak, dip] = std::minmax_element(points.begin(), points.end(), byY);
    // The plot spans x 80..776 for games 0..100000 and y 394..48 for coins 0..30000.
    EXPECT_NEAR(dip->first, 80 + 696 * 0.31234, 1.0);
    // 100 coins lie 346 * 100 / 30000 = 1.15 above the base line, near y 392.85. The tolerance is
    // tighter than for x: a point may shift within its column, but its extreme value must survive.
    EXPECT_NEAR(dip->second, 394 - 346 * (100.0 / 30000), 0.1);
    EXPECT_NEAR(peak->first, 80 + 696 * 0.77777, 1.0);
    EXPECT_NEAR(peak->second, 48, 0.1);
    EXPECT_EQ(points.front().first, 80.0) << "the line starts at game 0";
    EXPECT_NEAR(points.front().second, 394 - 346 * (5000.0 / 30000), 0.1);
    EXPECT_EQ(points.back().first, 776.0) << "the line ends at the last game";
}

TEST(SlumpGraph, ShortSessionsDrawEveryGameFromTheStartingCredit) {
    const std::vector<std::int32_t> coins{100, 97, 94, 114, 111};
    const std::string svg = SlumpGraphSvg(coins, "seed 7 <bet 3> & more");
    const auto points = PolylinePoints(svg);
    // Fatal on a mismatch, because the loop below indexes both lists together.
    ASSERT_EQ(points.size(), coins.size());
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].first, points[i - 1].first);
        // Both comparisons must agree: from 94 to 114 coins the credit rises and y must shrink,
        // from 97 to 94 it falls and y must not.
        EXPECT_EQ(points[i].second<points[i - 1].second, coins[i]> coins[i - 1]) << i;
    }
    EXPECT_NE(svg.find("seed 7 &lt;bet 3&gt; &amp; more"), std::string::npos);
    EXPECT_NE(svg.find(">games</text>"), std::string::npos);
    EXPECT_NE(svg.find(">coins</text>"), std::string::npos);
    // The x axis covers games 0..4, and the credits 94..114 widen to 90..115 on the y axis. The
    // enclosing > and < keep a label from matching inside a longer number.
    for (const char* label : {">0</text>", ">4</text>", ">90</text>", ">115</text>"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

} // namespace
} // namespace pokorina::simulation
