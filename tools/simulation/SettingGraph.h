// The estimate drawn over a session: the chance of each Setting after every game, as a
// self-contained SVG picture.
#pragma once

#include "analysis/SettingEstimate.h"

#include <span>
#include <string>

namespace pokorina::simulation {

// one line per Setting 1..8 in its own colour with a legend; the title is escaped for XML
std::string SettingGraphSvg(std::span<const analysis::Chances> settingAfterGame,
                            const std::string& title);

} // namespace pokorina::simulation
