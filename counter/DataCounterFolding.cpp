// What the data counter does with each game and new machine, wherever its tables are made:
// the run's tally at once, the estimate and the machine's tally once the tables are there.
#include "counter/DataCounter.h"

#include "counter/ObservedPlay.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace pokorina::counter {

// The run's tally counts the game here, but the machine's does not: FoldPlay adds it there, so
// counting it here too would count it twice. The credit waits with the game, because the figures
// are valued at the credit of the event folded in.
void DataCounter::AddGame(const PlayedGame& game, std::int32_t coins) {
    tally_.Run.AddGame(game);
    waiting_.push_back({{analysis::PlayEvent::Kind::Game, ObservedGameOf(game)}, game, coins});
    Ready();
}

void DataCounter::AddNewMachine(std::int32_t coins) {
    waiting_.push_back({{analysis::PlayEvent::Kind::NewMachine, {}}, {}, coins});
    Ready();
}

// The estimate takes the event first, so if it throws, neither folding nor the machine's tally has
// changed. An unfinished spin reaches the estimate alone: the last bet and the game counts stay as
// they were.
void DataCounter::FoldPlay(analysis::EstimatorTables& tables, Folding& folding,
                           MachineTally& machine, const analysis::PlayEvent& play,
                           const PlayedGame& game) {
    tables.Estimate.Add(play);
    folding.EventSeen = true;
    if (play.What == analysis::PlayEvent::Kind::Game) {
        folding.LastBet = play.Game.Bet;
        machine.AddGame(game);
    } else if (play.What == analysis::PlayEvent::Kind::NewMachine) {
        folding.LastBet = BetBeforeFirstGame;
        machine.AddNewMachine();
    }
}

void DataCounter::FoldEarlier(analysis::EstimatorTables& tables, Folding& folding,
                              MachineTally& machine, const HistoryEntry& entry) {
    if (const std::optional<analysis::PlayEvent> play = PlayEventOf(entry)) {
        FoldPlay(tables, folding, machine, *play, entry.Game);
    }
}

// Replaces the machine's tally and folding state outright, so it must run before the first waiting
// event is folded in, as Ready and WaitUntilReady do. The tables must already be in place, since
// FiguresAt reads them.
void DataCounter::Adopt(MachineTally machine, Folding earlier) {
    tally_.Machine = std::move(machine);
    folding_ = earlier;
    machineKnown_ = true;
    if (folding_.EventSeen) {
        figures_ = FiguresAt(startCoins_);
    }
}

// With 40 events waiting and a limit of 16, three calls fold in 16, 16 and 8.
void DataCounter::FoldWaiting(std::size_t most) {
    // taken out first, so that an event the estimate refuses is not offered again
    const std::size_t count = std::min(most, waiting_.size());
    const std::vector<Event> events(std::make_move_iterator(waiting_.begin()),
                                    std::make_move_iterator(waiting_.begin() + count));
    waiting_.erase(waiting_.begin(), waiting_.begin() + count);
    for (const Event& event : events) {
        Fold(event);
    }
}

void DataCounter::Fold(const Event& event) {
    FoldPlay(MadeTables(), folding_, tally_.Machine, event.Play, event.Game);
    figures_ = FiguresAt(event.Coins);
}

EstimateFigures DataCounter::FiguresAt(std::int32_t coins) {
    analysis::EstimatorTables& tables = MadeTables();
    return {tables.Estimate.Figures(),
            tables.Valuation.Of(tables.Estimate.States(), coins, folding_.LastBet)};
}

} // namespace pokorina::counter
