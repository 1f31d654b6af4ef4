/*
 * Turns finished games and history entries into the events the estimator takes in. A game read
 * from the history is first classified again from its bet and stops, and its recorded win and
 * reach must agree with the result. ObservedGameOf itself checks nothing, so a caller that uses it
 * directly gets the game as recorded.
 */
#include "counter/ObservedPlay.h"

#include "analysis/SpinBranches.h"
#include "history/SqliteConnection.h"

#include <stdexcept>
#include <string>

namespace pokorina::counter {

namespace {

analysis::ObservedGame CheckedObservedGame(const HistoryEntry& entry) {
    const PlayedGame& game = entry.Game;
    const analysis::ObservedGame observed = ObservedGameOf(game);
    const std::string where = "entry " + std::to_string(entry.Id);
    analysis::SpinResult spin;
    try {
        // A bet or stops that the classification refuses become a HistoryError too, so callers see
        // one kind of error that names the entry.
        spin = analysis::ClassifySpin(observed.Bet, observed.Stops);
    } catch (const std::invalid_argument& error) {
        throw HistoryError(where + " is not a game of this machine: " + error.what());
    }
    if (spin.Payout != game.Win || spin.Reach != game.Reach) {
        throw HistoryError(where + " is not a game of this machine: its stops pay " +
                           std::to_string(spin.Payout) + " with reach " +
                           std::to_string(spin.Reach) + ", not " + std::to_string(game.Win) +
                           " with reach " + std::to_string(game.Reach));
    }
    return observed;
}

} // namespace

analysis::ObservedGame ObservedGameOf(const PlayedGame& game) {
    analysis::ObservedGame observed;
    observed.Bet = game.Bet;
    observed.Stops = {game.Stop[0], game.Stop[1], game.Stop[2]};
    // Only whether a reel was nudged is passed on, not how far: counts of 1 and 3 give the same
    // observation.
    observed.Reel2Nudged = game.Nudge2 > 0;
    observed.Reel3Nudged = game.Nudge3 > 0;
    observed.Reel3Crawled = game.Crawl;
    return observed;
}

std::optional<analysis::PlayEvent> PlayEventOf(const HistoryEntry& entry) {
    switch (entry.Kind) {
    case HistoryKind::NewMachine:
        return analysis::PlayEvent{analysis::PlayEvent::Kind::NewMachine, {}};
    case HistoryKind::UnfinishedSpin: {
        analysis::PlayEvent spin{analysis::PlayEvent::Kind::UnfinishedSpin, {}};
        // The spin has no result to check, so its bet alone is handed on.
        spin.Game.Bet = entry.Game.Bet;
        return spin;
    }
    case HistoryKind::Game:
        return analysis::PlayEvent{analysis::PlayEvent::Kind::Game, CheckedObservedGame(entry)};
    case HistoryKind::RunStart:
    case HistoryKind::FreshCredit:
    case HistoryKind::Password:
    case HistoryKind::Quit:
        break;
    }
    return std::nullopt;
}

} // namespace pokorina::counter
