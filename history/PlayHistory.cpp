#include "history/PlayHistory.h"

#include "history/HistoryCheckpointer.h"
#include "history/HistoryFileLock.h"
#include "history/HistorySchema.h"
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

constexpr const char* InsertEntry =
    "INSERT INTO entries (time_ms, kind, coins, bet, stop1, stop2, stop3, win, reach, nudge2, "
    "nudge3, crawl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Declared in the order it is opened, so that it closes in reverse: the checkpointer's thread
// stops before the connections close, and the lock goes last, after every connection.
struct PlayHistory::Writer {
    std::optional<HistoryFileLock> lock;
    SqliteConnection connection;
    std::mutex writing;
    std::optional<SqliteStatement> insert;
    std::optional<HistoryCheckpointer> checkpointer;

    Writer(const std::filesystem::path& file, HistoryCommits commits, HistoryOrigin origin);
};

PlayHistory::Writer::Writer(const std::filesystem::path& file, HistoryCommits commits,
                            HistoryOrigin origin)
    : connection(file, SqliteConnection::Access::ReadWriteCreate) {
    if (connection.ReadOnly()) {
        throw HistoryError("the file is read-only");
    }
    // Before anything is read or written: two runs writing one history would interleave their
    // games. Readers take no lock and read while the game writes.
    lock.emplace(file);
    // A reader that closes the file just as the game opens it holds it for a moment; better
    // to wait for that than to lose the history.
    connection.Execute("PRAGMA busy_timeout = 1000");
    // A file that is not this game's history is left exactly as it was: checked before the
    // first write, which the switch to the log is.
    const bool empty = IsEmptyHistory(connection, origin);
    if (connection.QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw HistoryError("the file cannot be switched to a write-ahead log");
    }
    // A commit is in the log file once its write returns, so a killed process loses nothing
    // committed; only the checkpoints wait for the disk.
    connection.Execute("PRAGMA synchronous = NORMAL");
    if (empty) {
        CreateHistorySchema(connection, origin);
    }
    // The game's entries never wait for another program's write lock: they wait in memory.
    if (commits == HistoryCommits::EveryEntry) {
        connection.Execute("PRAGMA busy_timeout = 0");
    }
    insert.emplace(connection.Prepare(InsertEntry));
    // The checkpoints, which wait for the disk, happen on the checkpointer's thread, never in
    // a commit of the game's.
    checkpointer.emplace(file, writing);
    connection.WatchLog([this](int logPages) { checkpointer->LogLength(logPages); });
}

PlayHistory::PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                         HistoryCommits commits, HistoryOpening opening, HistoryOrigin origin)
    : file_(std::move(file)), report_(std::move(report)), commits_(commits), origin_(origin) {
    if (opening == HistoryOpening::InBackground) {
        openingWaits_ = true;
    } else if (std::optional<std::string> failure = OpenWriter()) {
        GiveUp(*failure);
    }
}

PlayHistory::~PlayHistory() {
    FinishOpening();
    WriteUnwrittenAtEnd();
    Commit();
}

std::optional<std::string> PlayHistory::OpenWriter() {
    try {
        writer_ = std::make_unique<Writer>(file_, commits_, origin_);
    } catch (const HistoryError& error) {
        return error.what();
    }
    return std::nullopt;
}

void PlayHistory::StartOpening() {
    if (!openingWaits_) {
        return;
    }
    openingWaits_ = false;
    opening_ = std::thread([this] { OpenAndWriteWaiting(); });
}

// On the opening thread: the file, then the entries that came meanwhile, in order. What fails
// is only noted; the game's thread reports it. The game's thread touches the writer only after
// joining this one.
void PlayHistory::OpenAndWriteWaiting() {
    std::optional<std::string> failure = OpenWriter();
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
    if (std::optional<std::string> failure = writer_->checkpointer->TakeFailure()) {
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
        const std::lock_guard writing(writer_->writing);
        if (uncommitted_ == 0) {
            writer_->connection.Execute("BEGIN");
        }
        Insert(entry);
        if (++uncommitted_ == BatchSize) {
            uncommitted_ = 0;
            writer_->connection.Execute("COMMIT");
        }
    } catch (const HistoryError& error) {
        return error.what();
    }
    return std::nullopt;
}

void PlayHistory::Insert(const Entry& entry) {
    SqliteStatement& insert = *writer_->insert;
    insert.Bind(1, entry.timeMs);
    insert.Bind(2, std::string(HistoryKindName(entry.kind)));
    insert.Bind(3, entry.coins);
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
        const std::lock_guard writing(writer_->writing);
        if (!writer_->connection.TryBeginWrite()) {
            return std::nullopt; // another program writes: the entries wait for the next try
        }
        try {
            for (const Entry& entry : unwritten_) {
                Insert(entry);
            }
            writer_->connection.Execute("COMMIT");
        } catch (const HistoryError&) {
            writer_->insert->Reset();
            writer_->connection.RollBack();
            throw;
        }
    } catch (const HistoryError& error) {
        return error.what();
    }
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
        writer_->connection.Execute("PRAGMA busy_timeout = " + std::to_string(EndWaitMs));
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
    try {
        uncommitted_ = 0;
        const std::lock_guard writing(writer_->writing);
        writer_->connection.Execute("COMMIT");
    } catch (const HistoryError& error) {
        GiveUp(error.what());
    }
}

void PlayHistory::GiveUp(const std::string& reason) {
    if (writer_) {
        writer_->connection.RollBack();
    }
    writer_.reset();
    givenUp_ = true;
    if (report_) {
        report_("the play history cannot be kept in " + file_.string() + " (" + reason + ")");
    }
}

} // namespace pokorina
