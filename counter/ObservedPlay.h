// What the estimator may read off a game the player finished: its bet, stops and tells.
#pragma once

#include "analysis/ObservedGame.h"
#include "history/HistoryEntry.h"

namespace pokorina::counter {

analysis::ObservedGame ObservedGameOf(const PlayedGame& game);

} // namespace pokorina::counter
