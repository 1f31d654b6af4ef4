// The estimate drawn over a session: the chance of each Setting after every game, as a
// self-contained SVG picture.
#pragma once

#include "analysis/SettingEstimate.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pokorina::simulation {

// The chances after each game of a session as the graph draws them, kept as the games go by:
// games evenly spread over the session, never more than the graph draws, and the last game,
// so that a session of any length takes the same memory.
class SettingSeries {
  public:
    // the chances after the session's next game
    void Add(const analysis::Chances& afterGame);
    // a new session, without games
    void Clear();

    std::int64_t Games() const { return games_; }
    // the kept games (numbered from 1) with their chances, rising, the last game included
    std::vector<std::pair<std::int64_t, analysis::Chances>> Points() const;

  private:
    std::int64_t games_ = 0;
    std::int64_t stride_ = 1; // the games kept are 1, 1 + stride, 1 + 2 stride, ...
    std::vector<std::pair<std::int64_t, analysis::Chances>> kept_;
    analysis::Chances last_{};
};

// one line per Setting 1..8 in its own colour with a legend; the title is escaped for XML
std::string SettingGraphSvg(const SettingSeries& series, const std::string& title);

} // namespace pokorina::simulation
