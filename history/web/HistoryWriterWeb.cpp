// The history in the web page lives in the page's folder in memory, which the page copies to
// the browser's storage (IndexedDB) beside the coin file. The page is one program on one thread,
// with no disk to wait for and no other program to share the file with: there is no file lock
// and no checkpointer. A write-ahead log there would need a second file copied with the first,
// and a downloaded History.db would lack what its log held; the page keeps a rollback journal
// instead, so that after each commit History.db alone holds everything committed, and asks the
// page to copy it to the browser's storage.
#include "history/HistoryWriter.h"

#include "history/PlayHistory.h"

#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, AskPageToStoreHistory, (), {
    if (Module["historyCommitted"]) {
        Module["historyCommitted"]();
    }
});
// clang-format on

} // namespace

struct HistoryWriter::Parts {
    SqliteConnection connection;
    std::mutex writing;
    std::optional<SqliteStatement> insert;

    explicit Parts(const std::filesystem::path& file)
        : connection(file, SqliteConnection::Access::ReadWriteCreate) {}
};

HistoryWriter::HistoryWriter(const std::filesystem::path& file, HistoryCommits,
                             HistoryOrigin origin)
    : parts_(std::make_unique<Parts>(file)) {
    SqliteConnection& connection = parts_->connection;
    if (connection.ReadOnly()) {
        throw HistoryError("the file is read-only");
    }
    // A flush would wait for the copy to the browser's storage in the middle of a commit, which
    // the game's tick cannot wait for; the copy made after each commit is what lasts.
    connection.Execute("PRAGMA synchronous = OFF");
    // Held alone from the first read, a desktop file still in write-ahead log mode is read
    // without the log's shared index, which the page has no shared memory for.
    connection.Execute("PRAGMA locking_mode = EXCLUSIVE");
    // A file that is not this game's history is left exactly as it was: checked before the
    // first write, which the switch of the journal is.
    const bool empty = IsEmptyHistory(connection, origin);
    if (connection.QueryText("PRAGMA journal_mode = DELETE") != "delete") {
        throw HistoryError("the file cannot be switched to a rollback journal");
    }
    // Back to normal locking, which deletes the journal after each commit instead of keeping it.
    connection.Execute("PRAGMA locking_mode = NORMAL");
    if (empty) {
        CreateHistorySchema(connection, origin);
    }
    parts_->insert.emplace(connection.Prepare(HistoryInsertEntry));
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

void HistoryWriter::Committed() {
    AskPageToStoreHistory();
}

std::optional<std::string> HistoryWriter::TakeFailure() {
    return std::nullopt;
}

void HistoryWriter::CheckHoldsHistory(const std::filesystem::path& file, HistoryOrigin origin) {
    SqliteConnection connection(file, SqliteConnection::Access::ReadWrite);
    connection.Execute("PRAGMA locking_mode = EXCLUSIVE"); // as the writer reads it
    if (IsEmptyHistory(connection, origin)) {
        throw HistoryError("the file holds no play history");
    }
}

} // namespace pokorina
