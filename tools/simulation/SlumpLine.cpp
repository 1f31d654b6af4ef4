/*
 * Condenses a growing run of credits into a bounded list of stretches. Each stretch starts at a
 * multiple of width_ games and only the last may be incomplete. Add extends the last stretch or
 * opens a new one, and when the list outgrows twice the columns Halve merges neighbours and the
 * width doubles. Points reads the list without changing it.
 */
#include "tools/simulation/SlumpLine.h"

#include <algorithm>

namespace pokorina::simulation {

// At least one column, or the halving loop in Points would never end. The reserve has room for the
// one extra stretch that triggers a halving.
SlumpLine::SlumpLine(int columns) : columns_(std::max(columns, 1)) {
    stretches_.reserve(static_cast<std::size_t>(2 * columns_ + 1));
}

void SlumpLine::Add(std::int32_t coins) {
    const Point point{added_, coins};
    // The first credit replaces the initial zeros, which would otherwise count as a low or high.
    if (added_ == 0) {
        lowest_ = coins;
        highest_ = coins;
    }
    lowest_ = std::min(lowest_, coins);
    highest_ = std::max(highest_, coins);
    last_ = point;
    if (added_ % width_ == 0) {
        stretches_.push_back({point, point, point});
        // Twice the columns gathered: half as many stretches of twice the games.
        if (stretches_.size() > static_cast<std::size_t>(2 * columns_)) {
            // With 2 columns, game 4 makes a fifth stretch; halving leaves games 0-1, 2-3 and 4,
            // and game 5 then joins the last.
            Halve(stretches_);
            width_ *= 2;
        }
    } else {
        Stretch& stretch = stretches_.back();
        if (coins < stretch.lowest.coins) {
            stretch.lowest = point;
        }
        if (coins > stretch.highest.coins) {
            stretch.highest = point;
        }
    }
    ++added_;
}

std::int32_t SlumpLine::First() const {
    return stretches_.empty() ? 0 : stretches_.front().first.coins;
}

// The arguments must be in order of play: the first point comes from the earlier stretch, and so
// does a low or high on equal credits.
SlumpLine::Stretch SlumpLine::Merged(const Stretch& earlier, const Stretch& later) {
    return {earlier.first,
            later.lowest.coins < earlier.lowest.coins ? later.lowest : earlier.lowest,
            later.highest.coins > earlier.highest.coins ? later.highest : earlier.highest};
}

// Merges pairs in place; the write position never passes the read position. An odd last stretch is
// kept as it is, so five become three.
void SlumpLine::Halve(std::vector<Stretch>& stretches) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < stretches.size(); i += 2) {
        stretches[kept++] =
            i + 1 < stretches.size() ? Merged(stretches[i], stretches[i + 1]) : stretches[i];
    }
    stretches.resize(kept);
}

std::vector<std::pair<std::int64_t, std::int32_t>> SlumpLine::Points() const {
    std::vector<std::pair<std::int64_t, std::int32_t>> points;
    if (width_ == 1) {
        for (const Stretch& stretch : stretches_) {
            points.emplace_back(stretch.first.game, stretch.first.coins);
        }
        return points;
    }
    // At most one stretch a column, so that a column holds at most three points.
    std::vector<Stretch> stretches = stretches_;
    while (stretches.size() > static_cast<std::size_t>(columns_)) {
        Halve(stretches);
    }
    for (const Stretch& stretch : stretches) {
        // The low and the high are put in order of play, so the line never runs backwards.
        const auto [early, late] =
            std::minmax(stretch.lowest, stretch.highest,
                        [](const Point& a, const Point& b) { return a.game < b.game; });
        for (const Point& point : {stretch.first, early, late}) {
            // Skips a point that is already there. Credits 50, 47, 60, 55 for games 4 to 7 give
            // games 4, 5 and 6; a flat stretch gives one point.
            if (points.empty() || points.back().first != point.game) {
                points.emplace_back(point.game, point.coins);
            }
        }
    }
    // The line must end at the final credit, which need not be a low or high. A width above 1
    // means games were added, so points is not empty here.
    if (points.back().first != last_.game) {
        points.emplace_back(last_.game, last_.coins);
    }
    return points;
}

} // namespace pokorina::simulation
