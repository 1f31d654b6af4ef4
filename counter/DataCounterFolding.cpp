// What the data counter does with each game and new machine, wherever its tables are made:
// the tally at once, the estimate once the tables are there.
#include "counter/DataCounter.h"

#include "counter/ObservedPlay.h"

namespace pokorina::counter {

void DataCounter::AddGame(const PlayedGame& game, std::int32_t coins) {
    tally_.AddGame(game);
    waiting_.push_back({{analysis::PlayEvent::Kind::Game, ObservedGameOf(game)}, coins});
    Ready();
}

void DataCounter::AddNewMachine(std::int32_t coins) {
    waiting_.push_back({{analysis::PlayEvent::Kind::NewMachine, {}}, coins});
    Ready();
}

void DataCounter::FoldWaiting() {
    // taken out first, so that an event the estimate refuses is not offered again
    const std::vector<Event> events = std::move(waiting_);
    waiting_.clear();
    for (const Event& event : events) {
        Fold(event);
    }
}

void DataCounter::Fold(const Event& event) {
    analysis::EstimatorTables& tables = MadeTables();
    tables.Estimate.Add(event.Play);
    if (event.Play.What == analysis::PlayEvent::Kind::Game) {
        lastBet_ = event.Play.Game.Bet;
    } else if (event.Play.What == analysis::PlayEvent::Kind::NewMachine) {
        lastBet_ = BetBeforeFirstGame;
    }
    figures_ =
        EstimateFigures{tables.Estimate.Figures(),
                        tables.Valuation.Of(tables.Estimate.States(), event.Coins, lastBet_)};
}

} // namespace pokorina::counter
