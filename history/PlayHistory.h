// The writer of the play history: appends each finished game and each event to History.db as
// it happens, without ever stopping the game. A history that cannot be opened or written is
// reported once and then left alone for the rest of the run.
#pragma once

#include "history/HistoryEntry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pokorina {

// Receives the one message about a history that cannot be kept, e.g. for standard error.
using HistoryTroubleReport = std::function<void(const std::string& message)>;

// How often the writer commits.
enum class HistoryCommits {
    EveryEntry, // each entry is in the file once its append returns (the game)
    InBatches,  // a commit every thousand entries and at the end (fast simulation)
};

class PlayHistory {
  public:
    // Opens the history at file, creating it when missing, and locks it for this run's
    // writing (another run finds it locked; readers may read it meanwhile). Never throws: a
    // failure goes to report, with the file name and the reason, and the history stays off.
    PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                HistoryCommits commits = HistoryCommits::EveryEntry);
    // commits what a batch still holds and closes the file
    ~PlayHistory();
    PlayHistory(const PlayHistory&) = delete;
    PlayHistory& operator=(const PlayHistory&) = delete;

    // appends a finished game with the credit after its payout
    void AppendGame(const PlayedGame& game, std::int32_t coins);
    // appends an event (any kind but Game and UnfinishedSpin) with the credit after it
    void AppendEvent(HistoryKind kind, std::int32_t coins);
    // appends the spin of that bet that the run left unfinished, with the credit at the end
    void AppendUnfinishedSpin(std::int32_t bet, std::int32_t coins);
    // false once the history could not be opened or written
    bool Working() const { return writer_ != nullptr; }

  private:
    // The open history: defined where the history is kept (a build without SQLite has none).
    struct Writer;

    void Append(HistoryKind kind, std::int32_t coins, const PlayedGame* game);
    void Commit();
    void GiveUp(const std::string& reason);

    std::filesystem::path file_;
    HistoryTroubleReport report_;
    HistoryCommits commits_;
    std::unique_ptr<Writer> writer_;
    int uncommitted_ = 0;
};

} // namespace pokorina
