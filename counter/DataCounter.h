// The data counter beside the machine: the hall's tally and the exact estimate of the hidden
// Setting and Mode, kept up to date one game at a time. The estimator's tables take a moment
// to make, and the earlier runs' history a moment to read, so both are done beside the game (on
// a thread of their own; in the web page, which has none to spare, a piece of them in each
// tick); the games that end meanwhile wait and are folded in, in order, as soon as both are
// done.
#pragma once

#include "analysis/EstimatorTables.h"
#include "analysis/GoingOnWorth.h"
#include "analysis/RunningEstimate.h"
#include "counter/HallTally.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Hands visit the next entries, at most `most` of them, of the history this run goes on from,
// in order, up to its last entry before the run; false once every entry has been handed.
// Throws when the history cannot be read. Called where the counter reads: on its own thread on
// the desktop, in the game's ticks in the page.
using EarlierEntryVisitor = std::function<void(const HistoryEntry&)>;
using EarlierHistory = std::function<bool(std::size_t most, const EarlierEntryVisitor& visit)>;

class DataCounter {
  public:
    // the bet going on is valued at before a machine's first game, as pokorina-sim values it
    static constexpr std::int32_t BetBeforeFirstGame = 3;
    // the waiting games one call of Ready folds in at most: each takes a few microseconds
    static constexpr std::size_t MostFoldsAtOnce = 16;

    // Starts making the tables and reading the earlier history, if any, into the estimate and
    // the machine's tally; a history that cannot be read leaves them to this run's games
    // alone. coins is the credit the run starts with.
    explicit DataCounter(std::int32_t coins = 0, EarlierHistory earlier = {});
    // stops the reading and waits for the tables, if they are still being made
    ~DataCounter();
    DataCounter(const DataCounter&) = delete;
    DataCounter& operator=(const DataCounter&) = delete;

    // a game has ended with this credit after its payout
    void AddGame(const PlayedGame& game, std::int32_t coins);
    // a new machine: its Setting and Mode are new
    void AddNewMachine(std::int32_t coins);

    // whether the estimate and the machine's tally have taken in every game so far; folds in
    // what waits once the tables are made, a few games a call, so that the games a long
    // reading kept waiting never make one tick long
    bool Ready();
    // waits for the tables and folds in what waits
    void WaitUntilReady();

    // the run's tally is up to date at every game; the machine's once MachineKnown
    const HallTally& Tally() const { return tally_; }
    bool MachineKnown() const { return machineKnown_; }
    // none until Ready, or while no game or new machine has been seen in the history or run
    const std::optional<EstimateFigures>& Figures() const { return figures_; }

  private:
    // the estimator's tables where they are made, with what the earlier history held
    struct Tables;
    // the tables, once made
    analysis::EstimatorTables& MadeTables();
    // besides the tables and the machine's tally, what the figures need of the events folded in
    struct Folding {
        std::int32_t LastBet = BetBeforeFirstGame;
        bool EventSeen = false;
    };
    struct Event {
        analysis::PlayEvent Play;
        PlayedGame Game;
        std::int32_t Coins = 0;
    };

    static void FoldPlay(analysis::EstimatorTables& tables, Folding& folding, MachineTally& machine,
                         const analysis::PlayEvent& play, const PlayedGame& game);
    // an entry of the earlier history, folded in as the run's own games are
    static void FoldEarlier(analysis::EstimatorTables& tables, Folding& folding,
                            MachineTally& machine, const HistoryEntry& entry);
    // the tables are made: the machine's tally and the estimate go on from what the earlier
    // history held, valued at the credit the run started with until the run's first event
    void Adopt(MachineTally machine, Folding earlier);
    void Fold(const Event& event);
    void FoldWaiting(std::size_t most);
    EstimateFigures FiguresAt(std::int32_t coins);

    std::atomic<bool> stopping_{false};
    std::int32_t startCoins_;
    std::future<std::unique_ptr<Tables>> making_;
    std::unique_ptr<Tables> tables_;
    std::vector<Event> waiting_;
    HallTally tally_;
    Folding folding_;
    bool machineKnown_ = false;
    std::optional<EstimateFigures> figures_;
};

} // namespace pokorina::counter
