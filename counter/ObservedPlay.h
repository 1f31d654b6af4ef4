// What the estimator may read off what the player saw: a finished game's bet, stops and tells,
// and the entries of the play history that move the machine.
#pragma once

#include "analysis/ObservedGame.h"
#include "analysis/SettingEstimate.h"
#include "history/HistoryEntry.h"

#include <optional>

namespace pokorina::counter {

analysis::ObservedGame ObservedGameOf(const PlayedGame& game);

// The event a history entry is to the estimator: a new machine, a game or an unfinished spin;
// nothing for the entries that change only the credit. Throws HistoryError, naming the entry,
// for a game this machine cannot show (its win and reach follow from its stops and bet).
std::optional<analysis::PlayEvent> PlayEventOf(const HistoryEntry& entry);

} // namespace pokorina::counter
