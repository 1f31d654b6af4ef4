// The data counter beside the machine: the hall's tally and the exact estimate of the hidden
// Setting and Mode, kept up to date one game at a time. The estimator's tables take a moment
// to make, so they are made on a thread of their own (in the web page, which has none to
// spare, a piece in each tick); the games that end meanwhile wait and are folded in, in order,
// as soon as the tables are there.
#pragma once

#include "analysis/EstimatorTables.h"
#include "analysis/GoingOnWorth.h"
#include "analysis/RunningEstimate.h"
#include "counter/HallTally.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace pokorina::counter {

// the estimate's figures at the last game's end, when the tables are made
struct EstimateFigures {
    analysis::SettingEstimate Estimate;
    analysis::GoingOnWorth Worth;
};

class DataCounter {
  public:
    // the bet going on is valued at before a machine's first game, as pokorina-sim values it
    static constexpr std::int32_t BetBeforeFirstGame = 3;

    // starts making the tables
    DataCounter();
    // waits for the tables, if they are still being made
    ~DataCounter();
    DataCounter(const DataCounter&) = delete;
    DataCounter& operator=(const DataCounter&) = delete;

    // a game has ended with this credit after its payout
    void AddGame(const PlayedGame& game, std::int32_t coins);
    // a new machine: its Setting and Mode are new
    void AddNewMachine(std::int32_t coins);

    // whether the estimate has taken in every game so far; folds in what waits once the
    // tables are made
    bool Ready();
    // waits for the tables and folds in what waits
    void WaitUntilReady();

    const HallTally& Tally() const { return tally_; }
    // none until Ready, or while no game or new machine has been seen
    const std::optional<EstimateFigures>& Figures() const { return figures_; }

  private:
    // the estimator's tables, where they can be made
    struct Tables;
    // the tables, once made
    analysis::EstimatorTables& MadeTables();
    struct Event {
        analysis::PlayEvent Play;
        std::int32_t Coins = 0;
    };

    void Fold(const Event& event);
    void FoldWaiting();

    std::future<std::unique_ptr<Tables>> making_;
    std::unique_ptr<Tables> tables_;
    std::vector<Event> waiting_;
    HallTally tally_;
    std::optional<EstimateFigures> figures_;
    std::int32_t lastBet_ = BetBeforeFirstGame;
};

} // namespace pokorina::counter
