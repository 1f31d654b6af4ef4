#include "history/HistoryWriter.h"

#include "history/HistoryCheckpointer.h"
#include "history/HistoryFileLock.h"
#include "history/PlayHistory.h"

namespace pokorina {

// Declared in the order it is opened, so that it closes in reverse: the checkpointer's thread
// stops before the connections close, and the lock goes last, after every connection.
struct HistoryWriter::Parts {
    std::optional<HistoryFileLock> lock;
    SqliteConnection connection;
    std::mutex writing;
    std::optional<SqliteStatement> insert;
    std::optional<HistoryCheckpointer> checkpointer;

    explicit Parts(const std::filesystem::path& file)
        : connection(file, SqliteConnection::Access::ReadWriteCreate) {}
};

HistoryWriter::HistoryWriter(const std::filesystem::path& file, HistoryCommits commits,
                             HistoryOrigin origin)
    : parts_(std::make_unique<Parts>(file)) {
    SqliteConnection& connection = parts_->connection;
    if (connection.ReadOnly()) {
        throw HistoryError("the file is read-only");
    }
    // Before anything is read or written: two runs writing one history would interleave their
    // games. Readers take no lock and read while the game writes.
    parts_->lock.emplace(file);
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
    parts_->insert.emplace(connection.Prepare(HistoryInsertEntry));
    // The checkpoints, which wait for the disk, happen on the checkpointer's thread, never in
    // a commit of the game's.
    parts_->checkpointer.emplace(file, parts_->writing);
    connection.WatchLog([this](int logPages) { parts_->checkpointer->LogLength(logPages); });
}

HistoryWriter::~HistoryWriter() = default;

SqliteConnection& HistoryWriter::Connection() {
    return parts_->connection;
}

SqliteStatement& HistoryWriter::Insert() {
    return *parts_->insert;
}

std::mutex& HistoryWriter::Writing() {
    return parts_->writing;
}

// the log's watch starts the checkpoints
void HistoryWriter::Committed() {}

std::optional<std::string> HistoryWriter::TakeFailure() {
    return parts_->checkpointer->TakeFailure();
}

void HistoryWriter::CheckHoldsHistory(const std::filesystem::path& file, HistoryOrigin origin) {
    SqliteConnection connection(file, SqliteConnection::Access::ReadOnly);
    if (IsEmptyHistory(connection, origin)) {
        throw HistoryError("the file holds no play history");
    }
}

} // namespace pokorina
