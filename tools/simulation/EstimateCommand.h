// pokorina-sim estimate: the player's chances of each hidden Setting and Mode, worked out
// exactly from the play history.
#pragma once

#include "analysis/GoingOnWorth.h"
#include "analysis/SettingEstimate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pokorina::simulation {

// The estimator's view of the history at file: its new machines, games and unfinished spins
// in order, each
// game checked against the machine (its win and reach follow from its stops and bet). Throws
// std::runtime_error with a message naming the file when it cannot be read or holds a game
// the machine cannot show.
std::vector<analysis::PlayEvent> ReadPlayEvents(const std::filesystem::path& file);

// the same events handed to visit one at a time as the history is read, so that a history of
// any length is read in the same memory; returns the credit after the history's last entry (0
// for none). Throws as ReadPlayEvents, and whatever visit throws.
using PlayEventVisitor = std::function<void(const analysis::PlayEvent&)>;
std::int32_t ForEachPlayEvent(const std::filesystem::path& file, const PlayEventVisitor& visit);

// the estimate as pokorina-sim prints it: the games it rests on, the chance of each Setting
// and of each Mode, then the most likely of each on one line
void WriteEstimate(std::ostream& out, const analysis::SettingEstimate& estimate);

// what going on is worth as pokorina-sim prints it: this machine's figure, then a new machine's
void WriteGoingOn(std::ostream& out, const analysis::GoingOnWorth& worth);

} // namespace pokorina::simulation
