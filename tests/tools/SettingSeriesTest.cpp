// The chances the Setting graph draws, kept as the games go by: every game of a short session;
// in a long one evenly spread games, never more than 1,400 of them, and the last game.
#include "tools/simulation/SettingGraph.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pokorina::simulation {
namespace {

// a session whose chance of Setting 1 after game g is g, to tell the kept games apart
SettingSeries SessionOf(std::int64_t games) {
    SettingSeries series;
    for (std::int64_t game = 1; game <= games; ++game) {
        analysis::Chances chances{};
        chances[0] = static_cast<double>(game);
        series.Add(chances);
    }
    return series;
}

TEST(SettingSeries, KeepsEvenlySpreadGamesAndTheLast) {
    struct Case {
        std::int64_t games;
        std::size_t points;
        std::int64_t stride; // between the kept games before the last
    };
    const Case cases[] = {
        {1, 1, 1},          {5, 5, 1}, {1400, 1400, 1}, {1401, 701, 2}, // games 1, 3, ..., 1401
        {1402, 702, 2},                                                 // and 1402, the last
        {100000, 783, 128}, // 1, 129, ..., 99969, then 100000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.games) + " games");
        const SettingSeries series = SessionOf(c.games);
        EXPECT_EQ(series.Games(), c.games);
        const auto points = series.Points();
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front().first, 1);
        EXPECT_EQ(points.back().first, c.games);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].second[0], static_cast<double>(points[i].first));
            if (i > 0 && i + 1 < points.size()) {
                EXPECT_EQ(points[i].first - points[i - 1].first, c.stride) << "point " << i;
            }
        }
    }
}

TEST(SettingSeries, ANewSessionStartsEmpty) {
    SettingSeries series = SessionOf(3000);
    series.Clear();
    EXPECT_EQ(series.Games(), 0);
    EXPECT_TRUE(series.Points().empty());
    series.Add({});
    ASSERT_EQ(series.Points().size(), 1u);
    EXPECT_EQ(series.Points().front().first, 1);
    EXPECT_NE(SettingGraphSvg(SettingSeries(), "none").find("</svg>"), std::string::npos);
}

} // namespace
} // namespace pokorina::simulation
