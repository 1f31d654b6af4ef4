#include "counter/DataCounter.h"

#include "counter/ObservedPlay.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace pokorina::counter {

struct DataCounter::Tables {
    analysis::GameLikelihood Likelihood;
    std::optional<analysis::RunningEstimate> Estimate{std::in_place, Likelihood};
    analysis::GoingOnValuation Valuation{Likelihood};
    // the machine's tally, until the counter takes it over
    MachineTally Machine;
    std::int32_t LastBet = BetBeforeFirstGame;
    bool EventSeen = false;

    void Fold(const analysis::PlayEvent& play, const PlayedGame& game, MachineTally& machine) {
        Estimate->Add(play);
        EventSeen = true;
        if (play.What == analysis::PlayEvent::Kind::Game) {
            LastBet = play.Game.Bet;
            machine.AddGame(game);
        } else if (play.What == analysis::PlayEvent::Kind::NewMachine) {
            LastBet = BetBeforeFirstGame;
            machine.AddNewMachine();
        }
    }

    EstimateFigures Figures(std::int32_t coins) {
        return {Estimate->Figures(), Valuation.Of(Estimate->States(), coins, LastBet)};
    }

    // the earlier history folded in, in the same memory however long it is
    void ReadEarlier(const EarlierHistory& earlier, const std::atomic<bool>& stopping) {
        struct Stopped {};
        try {
            earlier([&](const HistoryEntry& entry) {
                if (stopping) {
                    throw Stopped{};
                }
                if (const std::optional<analysis::PlayEvent> play = PlayEventOf(entry)) {
                    Fold(*play, entry.Game, Machine);
                }
            });
        } catch (...) {
            // Whatever ended the reading (a history that cannot be read, a game this machine
            // cannot show, the counter's end), the run is counted alone.
            Estimate.emplace(Likelihood);
            Machine = MachineTally();
            LastBet = BetBeforeFirstGame;
            EventSeen = false;
        }
    }
};

DataCounter::DataCounter(std::int32_t coins, EarlierHistory earlier)
    : startCoins_(coins),
      making_(std::async(std::launch::async, [this, earlier = std::move(earlier)] {
          auto tables = std::make_unique<Tables>();
          if (earlier) {
              tables->ReadEarlier(earlier, stopping_);
          }
          return tables;
      })) {}

DataCounter::~DataCounter() {
    stopping_ = true;
    if (making_.valid()) {
        making_.wait();
    }
}

void DataCounter::AddGame(const PlayedGame& game, std::int32_t coins) {
    tally_.Run.AddGame(game);
    waiting_.push_back({{analysis::PlayEvent::Kind::Game, ObservedGameOf(game)}, game, coins});
    Ready();
}

void DataCounter::AddNewMachine(std::int32_t coins) {
    waiting_.push_back({{analysis::PlayEvent::Kind::NewMachine, {}}, {}, coins});
    Ready();
}

bool DataCounter::Ready() {
    if (!tables_) {
        if (making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        Adopt(making_.get());
    }
    FoldWaiting(MostFoldsAtOnce);
    return waiting_.empty();
}

void DataCounter::WaitUntilReady() {
    if (!tables_) {
        Adopt(making_.get());
    }
    FoldWaiting(waiting_.size());
}

// The machine's tally and the estimate start from the earlier history, valued at the credit the
// run started with until the run's first event.
void DataCounter::Adopt(std::unique_ptr<Tables> tables) {
    tables_ = std::move(tables);
    tally_.Machine = std::move(tables_->Machine);
    if (tables_->EventSeen) {
        figures_ = tables_->Figures(startCoins_);
    }
}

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
    tables_->Fold(event.Play, event.Game, tally_.Machine);
    figures_ = tables_->Figures(event.Coins);
}

} // namespace pokorina::counter
