/*
 * Takes entries from the game's thread to the history file through a HistoryWriter. An append
 * stamps its entry, then either leaves it in waiting_ while a background opening is pending or
 * hands it to Write, which adds it to a running batch or commits it together with entries an
 * earlier write lock held back. OpenWriter and Write return the reason of a failure instead of
 * acting on it, so the opening thread never calls GiveUp, which closes the writer and reports.
 * After that a null writer_ makes each append return early.
 */
#include "history/PlayHistory.h"

#include "history/HistorySchema.h"
#include "history/HistoryWriter.h"
#include "history/SqliteConnection.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

namespace pokorina {

namespace {

constexpr int BatchSize = 1000;
// how long the end of a run waits for another program's write lock
constexpr int EndWaitMs = 1000;

// Wall-clock time, so a clock set back between two appends gives the later entry the earlier time.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// With AtOnce a failure calls report from inside the constructor; with InBackground nothing is
// opened yet and writer_ stays null.
PlayHistory::PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                         HistoryCommits commits, HistoryOpening opening, HistoryOrigin origin)
    : file_(std::move(file)), report_(std::move(report)), commits_(commits), origin_(origin) {
    if (opening == HistoryOpening::InBackground) {
        openingWaits_ = true;
    } else if (std::optional<std::string> failure = OpenWriter()) {
        GiveUp(*failure);
    }
}

// The opening comes first: its thread must be joined before the members go, and it may leave
// entries in unwritten_ or an open batch. Of the two calls after it, one finds nothing to do:
// single commits never raise uncommitted_, and batches never fill unwritten_.
PlayHistory::~PlayHistory() {
    FinishOpening();
    WriteUnwrittenAtEnd();
    Commit();
}

// Runs once per history, since a promise takes one value; both outcomes set it, so nobody waiting
// on the future hangs. The last id is read before this run inserts anything, and coalesce turns
// the null of an empty table into 0.
std::optional<std::string> PlayHistory::OpenWriter() {
    std::optional<std::int64_t> lastEntry;
    try {
        writer_ = std::make_unique<HistoryWriter>(file_, commits_, origin_);
        lastEntry = writer_->Connection().QueryInteger("SELECT coalesce(max(id), 0) FROM entries");
    } catch (const HistoryError& error) {
        writer_.reset();
        openedAfter_.set_value(std::nullopt);
        return error.what();
    }
    openedAfter_.set_value(lastEntry);
    return std::nullopt;
}

void PlayHistory::CheckHoldsHistory(const std::filesystem::path& file, HistoryOrigin origin) {
    HistoryWriter::CheckHoldsHistory(file, origin);
}

void PlayHistory::StartOpening() {
    if (!openingWaits_) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // A web page has no threads of its own: the history opens here, on the appending thread,
    // which is still after the first frame.
    FinishOpening();
    return;
#endif
    // Cleared only past the web page's branch, because FinishOpening opens the file itself only
    // while this flag is set. From the next line on, the joinable thread keeps Append on its
    // queueing path.
    openingWaits_ = false;
    opening_ = std::thread([this] { OpenAndWriteWaiting(); });
}

// On the opening thread: the file, then the entries that came meanwhile, in order. What fails
// is only noted; the game's thread reports it. The game's thread touches the writer only after
// joining this one.
void PlayHistory::OpenAndWriteWaiting() {
    std::optional<std::string> failure = OpenWriter();
    // Held until opened_ is set, so no entry can slip into waiting_ after the loop and be lost; an
    // append arriving now blocks until the queue is written. After a failure the remaining entries
    // are dropped.
    const std::lock_guard lock(openingMutex_);
    for (const Entry& entry : waiting_) {
        if (!failure) {
            failure = Write(entry);
        }
    }
    waiting_.clear();
    openingFailure_ = std::move(failure);
    opened_ = true;
}

void PlayHistory::FinishOpening() {
    if (openingWaits_) {
        openingWaits_ = false;
        OpenAndWriteWaiting();
    } else if (opening_.joinable()) {
        opening_.join();
    } else {
        return;
    }
    // No lock is needed, as the opening is over on both branches. Later calls return above, so the
    // failure is reported once.
    if (openingFailure_) {
        GiveUp(*openingFailure_);
    }
}

void PlayHistory::AppendGame(const PlayedGame& game, std::int32_t coins) {
    Append(HistoryKind::Game, coins, &game);
}

void PlayHistory::AppendEvent(HistoryKind kind, std::int32_t coins) {
    Append(kind, coins, nullptr);
}

void PlayHistory::AppendUnfinishedSpin(std::int32_t bet, std::int32_t coins) {
    PlayedGame spin;
    spin.Bet = bet;
    Append(HistoryKind::UnfinishedSpin, coins, &spin);
}

void PlayHistory::Append(HistoryKind kind, std::int32_t coins, const PlayedGame* game) {
    Entry entry{kind, coins, std::nullopt, NowMs()};
    if (game != nullptr) {
        // Copied, because a queued entry can outlive the caller's game.
        entry.game = *game;
    }
    if (openingWaits_ || opening_.joinable()) {
        std::unique_lock lock(openingMutex_);
        if (!opened_) {
            waiting_.push_back(std::move(entry));
            return;
        }
        lock.unlock();
        FinishOpening();
    }
    if (!writer_) {
        return;
    }
    // A checkpoint that failed on its own thread surfaces here, at the next append, whose entry is
    // then not written.
    if (std::optional<std::string> failure = writer_->TakeFailure()) {
        GiveUp(*failure);
        return;
    }
    if (std::optional<std::string> failure = Write(entry)) {
        GiveUp(*failure);
    }
}

std::optional<std::string> PlayHistory::Write(const Entry& entry) {
    if (commits_ == HistoryCommits::EveryEntry) {
        unwritten_.push_back(entry);
        return WriteUnwritten();
    }
    try {
        const std::lock_guard writing(writer_->Writing());
        if (uncommitted_ == 0) {
            writer_->Connection().Execute("BEGIN");
        }
        Insert(entry);
        // The transaction stays open between appends: 2500 entries commit at the 1000th and the
        // 2000th, and the last 500 wait for Commit in the destructor.
        if (++uncommitted_ == BatchSize) {
            uncommitted_ = 0;
            writer_->Connection().Execute("COMMIT");
            writer_->Committed();
        }
    } catch (const HistoryError& error) {
        return error.what();
    }
    return std::nullopt;
}

void PlayHistory::Insert(const Entry& entry) {
    SqliteStatement& insert = writer_->Insert();
    insert.Bind(1, entry.timeMs);
    insert.Bind(2, std::string(HistoryKindName(entry.kind)));
    insert.Bind(3, entry.coins);
    // Tested before entry.game, because an unfinished spin carries a game too, with only its bet
    // filled in. It binds places 1 to 4, a finished game 1 to 12, an event 1 to 3.
    if (entry.kind == HistoryKind::UnfinishedSpin) {
        insert.Bind(4, entry.game->Bet);
    } else if (entry.game) {
        const PlayedGame& game = *entry.game;
        const std::int64_t columns[] = {game.Bet,     game.Stop[0], game.Stop[1],
                                        game.Stop[2], game.Win,     game.Reach,
                                        game.Nudge2,  game.Nudge3,  game.Crawl ? 1 : 0};
        int place = 4;
        for (const std::int64_t value : columns) {
            insert.Bind(place++, value);
        }
    }
    insert.Step();
    insert.Reset();
}

std::optional<std::string> PlayHistory::WriteUnwritten() {
    try {
        const std::lock_guard writing(writer_->Writing());
        // A held lock is not a failure: callers tell it from success by unwritten_ not being
        // empty. With two entries held back, the next append tries all three in one transaction.
        if (!writer_->Connection().TryBeginWrite()) {
            return std::nullopt; // another program writes: the entries wait for the next try
        }
        try {
            for (const Entry& entry : unwritten_) {
                Insert(entry);
            }
            writer_->Connection().Execute("COMMIT");
        } catch (const HistoryError&) {
            writer_->Insert().Reset();
            writer_->Connection().RollBack();
            throw;
        }
        writer_->Committed();
    } catch (const HistoryError& error) {
        return error.what();
    }
    // Reached only after the COMMIT, so entries are never dropped from memory before they are in
    // the file.
    unwritten_.clear();
    return std::nullopt;
}

void PlayHistory::WriteUnwrittenAtEnd() {
    if (!writer_ || unwritten_.empty()) {
        return;
    }
    // The run is over: a moment's wait for the other program holds no game up.
    std::optional<std::string> failure;
    try {
        // The writer set this timeout to 0 for single commits, so without the change the last try
        // would not wait at all.
        writer_->Connection().Execute("PRAGMA busy_timeout = " + std::to_string(EndWaitMs));
        failure = WriteUnwritten();
    } catch (const HistoryError& error) {
        failure = error.what();
    }
    if (!failure && !unwritten_.empty()) {
        failure = "another program held its write lock for the last " +
                  std::to_string(unwritten_.size()) + " entries";
    }
    if (failure) {
        GiveUp(*failure);
    }
}

void PlayHistory::Commit() {
    if (!writer_ || uncommitted_ == 0) {
        return;
    }
    // The guard lives inside the try block, so the writer's mutex is released before GiveUp
    // destroys the writer that owns it.
    try {
        uncommitted_ = 0;
        const std::lock_guard writing(writer_->Writing());
        writer_->Connection().Execute("COMMIT");
        writer_->Committed();
    } catch (const HistoryError& error) {
        GiveUp(error.what());
    }
}

// Also called with no writer, after a failed opening. A batch not yet committed is rolled back,
// and the file is closed before report runs.
void PlayHistory::GiveUp(const std::string& reason) {
    if (writer_) {
        writer_->Connection().RollBack();
    }
    writer_.reset();
    givenUp_ = true;
    if (report_) {
        report_("the play history cannot be kept in " + file_.string() + " (" + reason + ")");
    }
}

} // namespace pokorina
