#include "counter/DataCounter.h"

#include "counter/ObservedPlay.h"

#include <chrono>

namespace pokorina::counter {

struct DataCounter::Tables {
    analysis::GameLikelihood Likelihood;
    analysis::RunningEstimate Estimate{Likelihood};
    analysis::GoingOnValuation Valuation{Likelihood};
};

DataCounter::DataCounter()
    : making_(std::async(std::launch::async, [] { return std::make_unique<Tables>(); })) {}

DataCounter::~DataCounter() {
    if (making_.valid()) {
        making_.wait();
    }
}

void DataCounter::AddGame(const PlayedGame& game, std::int32_t coins) {
    tally_.AddGame(game);
    waiting_.push_back({{analysis::PlayEvent::Kind::Game, ObservedGameOf(game)}, coins});
    Ready();
}

void DataCounter::AddNewMachine(std::int32_t coins) {
    waiting_.push_back({{analysis::PlayEvent::Kind::NewMachine, {}}, coins});
    Ready();
}

bool DataCounter::Ready() {
    if (!tables_) {
        if (making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        tables_ = making_.get();
    }
    FoldWaiting();
    return true;
}

void DataCounter::WaitUntilReady() {
    if (!tables_) {
        tables_ = making_.get();
    }
    FoldWaiting();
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
    tables_->Estimate.Add(event.Play);
    if (event.Play.What == analysis::PlayEvent::Kind::Game) {
        lastBet_ = event.Play.Game.Bet;
    } else if (event.Play.What == analysis::PlayEvent::Kind::NewMachine) {
        lastBet_ = BetBeforeFirstGame;
    }
    figures_ =
        EstimateFigures{tables_->Estimate.Figures(),
                        tables_->Valuation.Of(tables_->Estimate.States(), event.Coins, lastBet_)};
}

} // namespace pokorina::counter
