// The writer of the play history: appends each finished game and each event to History.db as
// it happens, without ever stopping the game. A history that cannot be opened or written is
// reported once and then left alone for the rest of the run.
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistorySchema.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pokorina {

class HistoryWriter;

// Receives the one message about a history that cannot be kept, e.g. for standard error.
using HistoryTroubleReport = std::function<void(const std::string& message)>;

// How often the writer commits.
enum class HistoryCommits {
    // each entry is in the file once its append returns (the game); while another program
    // holds the file's write lock, the entries wait in order and go in with the first append
    // after the lock is gone, and the append never waits for it
    EveryEntry,
    InBatches, // a commit every thousand entries and at the end (fast simulation)
};

// When the writer opens the file.
enum class HistoryOpening {
    AtOnce, // before the constructor returns
    // On a thread of its own, started by StartOpening, so that the game's start waits for no
    // disk: entries appended meanwhile wait in order, with their own times, and that thread
    // writes them as soon as the file is open (in a web page, which has no threads of its own,
    // StartOpening opens it on the appending thread). An opening never started is made at the
    // end, on the appending thread. A failure to open is reported on the appending thread, at the
    // next append or at the end.
    InBackground,
};

class PlayHistory {
  public:
    // Opens the history at file, creating it when missing, and locks it for this run's
    // writing (another run finds it locked; readers may read it meanwhile). Never throws: a
    // failure goes to report, with the file name and the reason, and the history stays off.
    // A history of the other origin is refused like another program's file.
    PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                HistoryCommits commits = HistoryCommits::EveryEntry,
                HistoryOpening opening = HistoryOpening::AtOnce,
                HistoryOrigin origin = HistoryOrigin::Played);
    // waits for an opening in the background, commits what a batch still holds and closes the
    // file; entries still kept from another program's write lock wait for it a moment, and are
    // reported when it holds on
    ~PlayHistory();
    PlayHistory(const PlayHistory&) = delete;
    PlayHistory& operator=(const PlayHistory&) = delete;

    // appends a finished game with the credit after its payout
    void AppendGame(const PlayedGame& game, std::int32_t coins);
    // appends an event (any kind but Game and UnfinishedSpin) with the credit after it
    void AppendEvent(HistoryKind kind, std::int32_t coins);
    // appends the spin of that bet that the run left unfinished, with the credit at the end
    void AppendUnfinishedSpin(std::int32_t bet, std::int32_t coins);
    // start an opening in the background; nothing when the history opened at once or the
    // opening has started
    void StartOpening();
    // false once a failure to open or write the history has been reported
    bool Working() const { return !givenUp_; }
    // The id of the last entry the file held when this run opened it (0 for none), so that a
    // reader can tell the earlier runs' entries from this one's; nothing when the file could not
    // be opened. Ready once the opening is over, on whichever thread it is made.
    std::shared_future<std::optional<std::int64_t>> LastEntryBeforeRun() const {
        return lastEntryBeforeRun_;
    }

    // Throws HistoryError unless the file holds a play history of this game of that origin
    // (an empty file holds none), which a PlayHistory can then continue.
    static void CheckHoldsHistory(const std::filesystem::path& file,
                                  HistoryOrigin origin = HistoryOrigin::Played);

  private:
    struct Entry {
        HistoryKind kind;
        std::int32_t coins;
        std::optional<PlayedGame> game;
        std::int64_t timeMs;
    };

    void Append(HistoryKind kind, std::int32_t coins, const PlayedGame* game);
    // opens the file into the writer; why it could not, if it could not
    std::optional<std::string> OpenWriter();
    // the opening in the background: the file, then the entries that waited
    void OpenAndWriteWaiting();
    void FinishOpening();
    // writes one entry; why it could not, if it could not
    std::optional<std::string> Write(const Entry& entry);
    // binds and inserts one entry into the open transaction, or commits it at once
    void Insert(const Entry& entry);
    // writes the entries that wait for another program's write lock, in one transaction, unless
    // the lock is still held; why it could not, if it could not
    std::optional<std::string> WriteUnwritten();
    // the entries still waiting for the write lock, at the end of the run
    void WriteUnwrittenAtEnd();
    void Commit();
    void GiveUp(const std::string& reason);

    std::filesystem::path file_;
    HistoryTroubleReport report_;
    HistoryCommits commits_;
    HistoryOrigin origin_;
    std::unique_ptr<HistoryWriter> writer_;
    std::promise<std::optional<std::int64_t>> openedAfter_;
    std::shared_future<std::optional<std::int64_t>> lastEntryBeforeRun_ =
        openedAfter_.get_future().share();
    // the entries another program's write lock kept out of the file, in order
    std::vector<Entry> unwritten_;
    int uncommitted_ = 0;
    bool givenUp_ = false;

    // While the opening waits to be started or opening_ runs, the game's thread only queues
    // entries; while opening_ runs, it alone touches the writer.
    bool openingWaits_ = false;
    std::thread opening_;
    std::mutex openingMutex_;
    bool opened_ = false;                       // guarded by openingMutex_
    std::vector<Entry> waiting_;                // guarded by openingMutex_
    std::optional<std::string> openingFailure_; // guarded by openingMutex_
};

} // namespace pokorina
